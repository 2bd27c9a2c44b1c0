#include "platform/base/current.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ps;

namespace {

struct Service {
    static constexpr bool kReachedAsCurrent = true;
};

TEST(CurrentTest, NewestRegistrationWinsAndEndingOneUncoversTheOneBefore) {
    Service a, b;
    EXPECT_EQ(ps::Current<Service>(), nullptr);
    auto first = std::make_unique<CurrentInstance<Service>>(a);
    auto second = std::make_unique<CurrentInstance<Service>>(b);
    EXPECT_EQ(ps::Current<Service>(), &b);
    {
        CurrentInstance<Service> scope(a);  // a scope over an object already registered
        EXPECT_EQ(ps::Current<Service>(), &a);
    }
    EXPECT_EQ(ps::Current<Service>(), &b);
    first.reset();  // out of order: b stays
    EXPECT_EQ(ps::Current<Service>(), &b);
    CurrentInstance<Service> later;
    later.Set(a);
    later.Set(b);  // moves its registration
    second.reset();
    EXPECT_EQ(ps::Current<Service>(), &b);
    later.Reset();
    later.Reset();  // nothing left: nothing happens
    EXPECT_EQ(ps::Current<Service>(), nullptr);
}

}  // namespace
