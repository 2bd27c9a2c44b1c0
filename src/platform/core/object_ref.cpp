/*
 * Resolves the weak handle through the shared registry, giving nullptr when no slot matches.
 */
#include "platform/core/object_ref.h"

#include "platform/core/game_object.h"
#include "platform/core/object_registry.h"

namespace ps {

GameObject* ObjectRef::Get() const {
    GameObject** slot = detail::ObjectRegistry().Get(handle_);
    return slot ? *slot : nullptr;
}

}  // namespace ps
