#include "battle/screen_flow_interface.h"

#include "foundation/singleton_registry.h"

namespace {
IScreenFlow* current = nullptr;
void Forget() {
    current = nullptr;
}
}  // namespace

IScreenFlow::~IScreenFlow() {
    UnregisterAsCurrent();
}
IScreenFlow* IScreenFlow::Current() {
    return current;
}
void IScreenFlow::RegisterAsCurrent() {
    foundation::RegisterSingletonReset(&Forget);
    current = this;
}
void IScreenFlow::UnregisterAsCurrent() {
    if (current == this) current = nullptr;
}
