#include "platform/base/current.h"

#include <gtest/gtest.h>

using namespace ps;

namespace {

struct Service {};

TEST(CurrentTest, NewestRegistrationWinsAndRemovingOneUncoversTheOneBefore) {
    Service a, b;
    EXPECT_EQ(ps::Current<Service>(), nullptr);
    ps::RegisterCurrent(a);
    ps::RegisterCurrent(b);
    EXPECT_EQ(ps::Current<Service>(), &b);
    {
        ps::CurrentInstance<Service> scope(a);  // a scope over an object already registered
        EXPECT_EQ(ps::Current<Service>(), &a);
    }
    EXPECT_EQ(ps::Current<Service>(), &b);
    ps::UnregisterCurrent(a);  // out of order: b stays
    EXPECT_EQ(ps::Current<Service>(), &b);
    ps::UnregisterCurrent(a);  // not registered any more: nothing happens
    ps::UnregisterCurrent(b);
    EXPECT_EQ(ps::Current<Service>(), nullptr);
}

}  // namespace
