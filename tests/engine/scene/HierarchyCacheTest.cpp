// World values and the active state in the hierarchy are cached; every change that can affect them must
// reach the objects below. Each case reads the leaf first (filling its caches), changes something above
// or beside it, and reads the leaf again.
#include <functional>

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

// Allows 1e-4 on each axis, since turns by 90 or 180 degrees in floats leave tiny remainders where
// the expected value is 0.
void ExpectVec(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// root at (1, 0, 0) > mid 1 up > leaf 1 forward: the leaf stands at (1, 1, 1); `other` stands apart.
struct Chain {
  // Holds the scene in which the constructor creates the four objects, so the raw pointers below
  // must not be used once the engine is gone or their object has been destroyed.
  Engine engine;
  GameObject* root;
  GameObject* mid;
  GameObject* leaf;
  GameObject* other;
  Chain() {
    Scene& s = engine.scene();
    root = s.CreateObject("root");
    root->transform().SetLocalPosition({1, 0, 0});
    mid = s.CreateObject("mid", &root->transform());
    mid->transform().SetLocalPosition({0, 1, 0});
    leaf = s.CreateObject("leaf", &mid->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    other = s.CreateObject("other");
    other->transform().SetLocalPosition({0, 0, 10});
  }
};

TEST(HierarchyCache, ChangesAboveTheLeafReachItsWorldValues) {
  struct Case {
    const char* what;
    std::function<void(Chain&)> change;
    // What the leaf, not the object that was changed, must report in world space afterwards.
    Vector3 position, forward, scale;
  };
  const Case cases[] = {
      {"root moved",
       [](Chain& c) {
         c.root->transform().SetPosition({5, 0, 0});
       },
       {5, 1, 1},
       {0, 0, 1},
       {1, 1, 1}},
      {"mid's local position",
       [](Chain& c) {
         c.mid->transform().SetLocalPosition({0, 2, 0});
       },
       {1, 2, 1},
       {0, 0, 1},
       {1, 1, 1}},
      {"mid translated",
       [](Chain& c) {
         c.mid->transform().Translate({0, 0, 3});
       },
       {1, 1, 4},
       {0, 0, 1},
       {1, 1, 1}},
      {"root turned 90 degrees about y",
       [](Chain& c) {
         // The leaf's offset from the root, (0, 1, 1), turns to (1, 1, 0); added to the root's (1,
         // 0, 0) it gives (2, 1, 0).
         c.root->transform().SetEulerAngles({0, 90, 0});
       },
       {2, 1, 0},
       {1, 0, 0},
       {1, 1, 1}},
      {"mid rotated in its own axes",
       [](Chain& c) {
         // Mid stands at (1, 1, 0) and the turn takes the leaf's offset from +z to -x, hence (0,
         // 1, 0).
         c.mid->transform().Rotate({0, -90, 0});
       },
       {0, 1, 0},
       {-1, 0, 0},
       {1, 1, 1}},
      {"root's local rotation",
       [](Chain& c) {
         c.root->transform().SetLocalEulerAngles({0, 180, 0});
       },
       {1, 1, -1},
       {0, 0, -1},
       {1, 1, 1}},
      {"root scaled by 2",
       [](Chain& c) { c.root->transform().SetLocalScale(Vector3(2)); },
       {1, 2, 2},
       {0, 0, 1},
       {2, 2, 2}},
      {"mid turned to look along x",
       [](Chain& c) {
         // The target is level with mid at (1, 1, 0), so the new forward is exactly +x and the
         // leaf lands one unit along it.
         c.mid->transform().LookAt({10, 1, 0});
       },
       {2, 1, 0},
       {1, 0, 0},
       {1, 1, 1}},
      {"mid moved under another parent, keeping its local pose",
       [](Chain& c) { c.mid->transform().SetParent(&c.other->transform(), false); },
       {0, 1, 11},
       {0, 0, 1},
       {1, 1, 1}},
      {"mid moved under a scaled parent, keeping its world pose, then the old root moved",
       [](Chain& c) {
         // To keep its world scale of 1 under a parent scaled by 4, mid must take a local scale of
         // 0.25. Moving the old root afterwards shows that it no longer has a hold on the leaf.
         c.other->transform().SetLocalScale(Vector3(4));
         c.mid->transform().SetParent(&c.other->transform(), true);
         c.root->transform().SetPosition({-50, 0, 0});
       },
       {1, 1, 1},
       {0, 0, 1},
       {1, 1, 1}},
      {"mid's new parent moved after the move",
       [](Chain& c) {
         c.mid->transform().SetParent(&c.other->transform(), true);
         c.other->transform().SetPosition({0, 5, 10});
       },
       {1, 6, 1},
       {0, 0, 1},
       {1, 1, 1}},
      {"mid taken out of the hierarchy, then the root moved",
       [](Chain& c) {
         c.mid->transform().SetParent(nullptr, true);
         // Were the root still linked to mid, this would drag the leaf to x = -50.
         c.root->transform().SetPosition({-50, 0, 0});
       },
       {1, 1, 1},
       {0, 0, 1},
       {1, 1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new chain for each case, because the changes would otherwise add up.
    Chain c;
    Transform& leaf = c.leaf->transform();
    ExpectVec(leaf.position(), {1, 1, 1});
    ExpectVec(leaf.forward(), {0, 0, 1});
    ExpectVec(leaf.lossyScale(), {1, 1, 1});
    k.change(c);
    ExpectVec(leaf.position(), k.position);
    ExpectVec(leaf.forward(), k.forward);
    ExpectVec(leaf.lossyScale(), k.scale);
    // The matrices agree with the values read one by one, both ways.
    ExpectVec(Vector3(leaf.localToWorldMatrix()[3]), k.position);
    ExpectVec(leaf.InverseTransformPoint(k.position), {0, 0, 0});
    // A point one unit ahead in the leaf's own space lies forward times scale away: with the root
    // scaled by 2 that is (1, 2, 2) + (0, 0, 2) = (1, 2, 4).
    ExpectVec(leaf.TransformPoint({0, 0, 1}), k.position + k.forward * k.scale.z);
  }
}

TEST(HierarchyCache, ActiveInHierarchyFollowsAncestorsAndParents) {
  struct Case {
    const char* what;
    std::function<void(Chain&)> change;
    bool leafActive;
  };
  const Case cases[] = {
      {"root deactivated", [](Chain& c) { c.root->SetActive(false); }, false},
      {"mid deactivated and activated again",
       [](Chain& c) {
         c.mid->SetActive(false);
         // Reading here caches the inactive state, so that the activation below has a stale answer
         // to displace.
         EXPECT_FALSE(c.leaf->activeInHierarchy());
         c.mid->SetActive(true);
       },
       true},
      {"mid moved under an inactive parent",
       [](Chain& c) {
         c.other->SetActive(false);
         c.mid->transform().SetParent(&c.other->transform());
       },
       false},
      {"mid moved out from under a deactivated root",
       [](Chain& c) {
         c.root->SetActive(false);
         EXPECT_FALSE(c.leaf->activeInHierarchy());
         c.mid->transform().SetParent(nullptr);
       },
       true},
      {"leaf off, root off, leaf on again: the root still holds it off",
       [](Chain& c) {
         c.leaf->SetActive(false);
         EXPECT_FALSE(c.leaf->activeInHierarchy());
         c.root->SetActive(false);
         // The leaf's own flag is on again, but that is not enough while an ancestor is off.
         c.leaf->SetActive(true);
       },
       false},
      {"root off, leaf read, leaf off, root on: the leaf's own flag holds it off",
       [](Chain& c) {
         c.root->SetActive(false);
         EXPECT_FALSE(c.leaf->activeInHierarchy());
         c.leaf->SetActive(false);
         c.root->SetActive(true);
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Chain c;
    EXPECT_TRUE(c.leaf->activeInHierarchy());
    EXPECT_TRUE(c.mid->activeInHierarchy());
    k.change(c);
    EXPECT_EQ(c.leaf->activeInHierarchy(), k.leafActive);
    // Finding by name and running updates go by the same state.
    EXPECT_EQ(c.engine.scene().Find("leaf") != nullptr, k.leafActive);
  }
}

TEST(HierarchyCache, ADestroyedParentLeavesTheObjectsMovedOutOfItFresh) {
  Chain c;
  Transform& leaf = c.leaf->transform();
  ExpectVec(leaf.position(), {1, 1, 1});
  // Keeping the world pose gives the leaf the local position (1, 1, -9) under `other` at (0, 0,
  // 10); moving `other` to z = 20 further down therefore brings the leaf to z = 11.
  leaf.SetParent(&c.other->transform(), true);
  c.engine.scene().Destroy(c.mid);
  // The destruction is carried out during this step; the leaf survives it because it left mid
  // beforehand.
  c.engine.Step(1.0 / 60);
  // The second argument lets the search see inactive objects, so null means mid is gone and not
  // merely switched off.
  EXPECT_EQ(c.engine.scene().Find("mid", true), nullptr);
  EXPECT_EQ(c.root->transform().childCount(), 0u);
  c.other->transform().SetPosition({0, 0, 20});
  ExpectVec(leaf.position(), {1, 1, 11});
  c.root->SetActive(false);
  EXPECT_TRUE(c.leaf->activeInHierarchy());
  c.other->SetActive(false);
  EXPECT_FALSE(c.leaf->activeInHierarchy());
}

}  // namespace
}  // namespace ft
