#pragma once
// Shows the blocking update screen once the remote configuration is in and "force_update" asks for
// it; the screen's button opens the app's store page. Nothing hides the screen again. Main thread only.
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class Container;
class Device;

class CheckForceUpdate : public ps::Component {
  public:
    /// The blocking update screen (its button calls OnUpdateButtonClicked); unset: this does nothing.
    ps::ObjectRef forceUpdateScreen;

    /// Takes ps::Device (the URL opener) from the container when bound.
    void Inject(ps::Container& container);
    /// Waits, a frame at a time, for FirebaseManager's configFetched, then shows the screen when
    /// CanForceUpdate() says so.
    void Start() override;
    /// Opens GetStoreLink() with the platform's URL opener.
    void OnUpdateButtonClicked();

  private:
    ps::Routine ShowWhenFetched();
    ps::Device* device = nullptr;
};

}  // namespace ps
