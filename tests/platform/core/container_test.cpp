/*
 * Binds small test types into an engine's container and checks that their Inject methods receive
 * what was bound earlier. Resolve throws when a type is not bound, while TryResolve returns null.
 * A second binding of the same type is an error.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/engine.h"
#include "support/harness.h"

namespace ps::test {
namespace {

struct Tracker {
    int events = 0;
};

struct Ads {
    Tracker* tracking = nullptr;
    void Inject(Container& c) { tracking = &c.Resolve<Tracker>(); }
};

struct Firebase : Component {
    Tracker* tracking = nullptr;
    bool trackingSeenInAwake = false;
    void Inject(Container& c) { tracking = c.TryResolve<Tracker>(); }
    // Records whether injection had already happened, since looking at the pointer after binding
    // could not tell the order.
    void Awake() override { trackingSeenInAwake = tracking != nullptr; }
};

struct Screen {
    Ads* ads = nullptr;
    void Inject(Container& c) { ads = &c.Resolve<Ads>(); }
};

TEST(ContainerTest, BindsSinglesAndComponentsAndInjectsBeforeAwake) {
    HeadlessRunner runner;
    Container& c = runner.engine().container();
    Tracker& tracker = c.BindSingle<Tracker>();
    // Inject runs during this call and resolves Tracker, so Tracker has to be bound first.
    Ads& ads = c.BindSingle<Ads>();
    EXPECT_EQ(ads.tracking, &tracker);
    EXPECT_EQ(&c.Resolve<Ads>(), &ads);

    Firebase& fb = c.BindComponentOnNewObject<Firebase>();
    EXPECT_TRUE(fb.trackingSeenInAwake);
    EXPECT_EQ(fb.gameObject().name, "Firebase");
    EXPECT_TRUE(fb.gameObject().isPersistent());
    EXPECT_EQ(runner.scene().FindObjectOfType<Firebase>(), &fb);

    // Injection also works on an object that was never bound to the container.
    Screen screen;
    c.Inject(screen);
    EXPECT_EQ(screen.ads, &ads);
    int plain = 0;
    c.Inject(plain);  // no Inject method: nothing happens
}

TEST(ContainerTest, MissingAndDoubleBindingsAreClearErrors) {
    HeadlessRunner runner;
    Container& c = runner.engine().container();
    EXPECT_EQ(c.TryResolve<Tracker>(), nullptr);
    try {
        c.Resolve<Tracker>();
        FAIL() << "expected out_of_range";
    } catch (const std::out_of_range& e) {
        // The message must name the type that was not found.
        EXPECT_NE(std::string(e.what()).find("Tracker"), std::string::npos);
    }
    c.BindSingle<Tracker>();
    EXPECT_THROW(c.BindSingle<Tracker>(), std::logic_error);
    // An existing object takes the same place as a created one, so it clashes with the earlier
    // BindSingle.
    Tracker outside;
    EXPECT_THROW(c.BindInstance(outside), std::logic_error);
}

}  // namespace
}  // namespace ps::test
