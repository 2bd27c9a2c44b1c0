/*
 * Keeps one shared session pointer, null until set, never deleted here.
 */
#include "battle/hero_session.h"

namespace {
IHeroSession* current = nullptr;
}

IHeroSession* HeroSession::Get() { return current; }
void HeroSession::Set(IHeroSession* session) { current = session; }
