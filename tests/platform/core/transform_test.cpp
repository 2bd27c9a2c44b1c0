#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "support/harness.h"

namespace ps::test {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class TransformTest : public HarnessTest {
  protected:
    // root at (10, 0) turned 90° about z and scaled 2; child at local (1, 0) with scale (1, 3).
    GameObject& root = scene().CreateObject("root");
    // Declaration order matters, as each initialiser uses the transform of the object above it.
    GameObject& child = scene().CreateObject("child", &root.transform());
    GameObject& leaf = scene().CreateObject("leaf", &child.transform());

    void SetUp() override {
        root.transform().SetLocalPosition({10, 0, 0});
        root.transform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
        root.transform().SetLocalScale({2, 2, 2});
        child.transform().SetLocalPosition({1, 0, 0});
        child.transform().SetLocalScale({1, 3, 1});
        leaf.transform().SetLocalPosition({0, 1, 0});
    }
};

TEST_F(TransformTest, WorldValuesFollowNestedParents) {
    // Local (1, 0) is scaled by 2 to (2, 0), turned 90° to (0, 2), then moved by (10, 0).
    ExpectNear(child.transform().position(), {10, 2, 0});
    // leaf: (0,1) scaled by child (0,3), moved by child (1,3), then root: scale 2, turn 90°, move.
    ExpectNear(leaf.transform().position(), {4, 2, 0});
    EXPECT_NEAR(leaf.transform().eulerAngles().z, 90, 1e-3);
    // Scales multiply axis by axis down the chain: 2 × 1, 2 × 3 and 2 × 1.
    ExpectNear(leaf.transform().lossyScale(), {2, 6, 2});
    ExpectNear(leaf.transform().up(), {-1, 0, 0});

    // Cached values follow a change above.
    root.transform().SetPosition({0, 0, 0});
    // The root moved by -10 in x, so the leaf goes from (4, 2) to (-6, 2). A stale cached position
    // would still give 4.
    ExpectNear(leaf.transform().position(), {-6, 2, 0});
}

TEST_F(TransformTest, ConversionsRoundTrip) {
    const Transform& t = child.transform();
    const Vector3 p{0.5f, -2, 3};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    ExpectNear(t.TransformDirection({1, 0, 0}), {0, 1, 0});  // rotation only, length kept
    ExpectNear(t.InverseTransformDirection({0, 1, 0}), {1, 0, 0});
    // (0, 1) becomes (0, 3) by the child's scale and (0, 6) by the root's, then the turn makes it
    // (-6, 0). Position plays no part.
    ExpectNear(t.TransformVector({0, 1, 0}), {-6, 0, 0});  // with scale
    ExpectNear(t.InverseTransformVector({-6, 0, 0}), {0, 1, 0});
}

TEST_F(TransformTest, WorldSettersWriteLocalValues) {
    leaf.transform().SetPosition({0, 0, 0});
    ExpectNear(leaf.transform().position(), {0, 0, 0});
    // The world origin relative to the root is (-10, 0), turned back to (0, 10), halved to (0, 5),
    // less the child's (1, 0) gives (-1, 5), and dividing by (1, 3) gives (-1, 5/3).
    ExpectNear(leaf.transform().localPosition(), {-1, 5.0f / 3.0f, 0});
    leaf.transform().SetRotation(Quaternion::Identity());
    // Cancelling the parent's 90° needs a local turn of -90°, which is read back as 270.
    EXPECT_NEAR(leaf.transform().localEulerAngles().z, 270, 1e-3);
    leaf.transform().SetEulerAngles({0, 0, 45});
    EXPECT_NEAR(leaf.transform().eulerAngles().z, 45, 1e-3);
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    GameObject& other = scene().CreateObject("other");
    other.transform().SetLocalPosition({0, 5, 0});
    other.transform().SetLocalScale({0.5f, 0.5f, 0.5f});

    const Vector3 before = leaf.transform().position();
    leaf.transform().SetParent(&other.transform(), true);
    ExpectNear(leaf.transform().position(), before);
    EXPECT_NEAR(leaf.transform().eulerAngles().z, 90, 1e-3);
    // The new parent is unrotated and evenly scaled by 0.5, so a local scale of (4, 12, 4) keeps
    // the world scale exactly.
    ExpectNear(leaf.transform().lossyScale(), {2, 6, 2});

    GameObject& moved = scene().CreateObject("moved", &root.transform());
    moved.transform().SetLocalPosition({1, 1, 0});
    moved.transform().SetParent(&other.transform(), false);
    ExpectNear(moved.transform().localPosition(), {1, 1, 0});
    // With local values kept, (1, 1) is halved to (0.5, 0.5) and moved by (0, 5).
    ExpectNear(moved.transform().position(), {0.5f, 5.5f, 0});

    moved.transform().SetParent(nullptr, true);  // to the scene root, world kept
    // Without a parent, local and world values are the same.
    ExpectNear(moved.transform().localPosition(), {0.5f, 5.5f, 0});
    EXPECT_EQ(moved.transform().parent(), nullptr);
    EXPECT_EQ(scene().RootObjects().back(), &moved);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    log::Capture capture;
    root.transform().SetParent(&leaf.transform());
    // An object counts as its own descendant here, so both calls log the error and the root stays
    // without a parent. Accepting either would close a loop in the hierarchy.
    root.transform().SetParent(&root.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(capture.Count(log::Level::Error, "descendant"), 2);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    GameObject& a = scene().CreateObject("a", &root.transform());
    GameObject& b = scene().CreateObject("b", &root.transform());
    ASSERT_EQ(root.transform().childCount(), 3);  // child, a, b
    // The order becomes b, child, a. Moving b last then gives child, a, b, and the clamped move
    // below gives child, b, a.
    b.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(root.transform().GetChild(1), &child.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    b.transform().SetAsLastSibling();
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
    a.transform().SetSiblingIndex(99);  // clamped
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    // An index past the end yields null.
    EXPECT_EQ(root.transform().GetChild(7), nullptr);

    EXPECT_EQ(root.transform().Find("b"), &b.transform());
    // A slash goes down one level per name, and a name missing at any level makes the whole lookup
    // fail.
    EXPECT_EQ(root.transform().Find("child/leaf"), &leaf.transform());
    EXPECT_EQ(root.transform().Find("leaf"), nullptr);  // direct children only
    EXPECT_EQ(root.transform().Find("child/nope"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject& off = scene().CreateObject("off");
    off.SetActive(false);
    child.transform().SetParent(&off.transform());
    // leaf is checked, not the moved child, to show that the change reaches further down. Its own
    // switch was never touched, so it comes back with the active parent.
    EXPECT_FALSE(leaf.activeInHierarchy());
    child.transform().SetParent(&root.transform());
    EXPECT_TRUE(leaf.activeInHierarchy());
}

}  // namespace
}  // namespace ps::test
