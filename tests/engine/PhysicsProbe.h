#pragma once
// Test helpers for the physics world: a behaviour that keeps every contact and trigger message
// its object receives, and a fixture that builds bodies and steps one physics step at a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/BoxCollider2D.h"
#include "engine/Collision2D.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

class ContactProbe : public eg::Behaviour {
 public:
  struct Hit {
    std::string other;  // the other object's name
    bool trigger = false;
    eg::Collider2D* collider = nullptr;
    eg::Collider2D* own = nullptr;
    eg::Vector2 relativeVelocity;
    std::vector<eg::ContactPoint2D> contacts;
  };

  void OnCollisionEnter2D(const eg::Collision2D& c) override {
    hits.push_back(
        {c.gameObject->name, false, c.collider, c.otherCollider, c.relativeVelocity, c.contacts});
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter2D(eg::Collider2D& other) override {
    hits.push_back({other.gameObject().name, true, &other, nullptr, {}, {}});
  }

  std::vector<Hit> hits;
  std::function<void(const eg::Collision2D&)> onCollision;
};

class PhysicsFixture : public testing::Test {
 protected:
  /// Physics steps; each frame of 0.02 s runs exactly one (Time::fixedDeltaTime is a float
  /// a hair short of it, so it is not used here).
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) scene.Frame(0.02);
  }

  /// An object with a box collider and a probe, and a dynamic body of fixed rotation unless
  /// `withBody` is false.
  eg::GameObject& Box(const std::string& name, eg::Vector2 at, eg::Vector2 size,
                      bool withBody = true) {
    eg::GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    if (withBody) go.AddComponent<eg::Rigidbody2D>().SetFixedRotation(true);
    go.AddComponent<eg::BoxCollider2D>().SetSize(size);
    go.AddComponent<ContactProbe>();
    return go;
  }
  eg::GameObject& Wall(const std::string& name, eg::Vector2 at, eg::Vector2 size) {
    return Box(name, at, size, false);
  }
  static eg::Rigidbody2D& Body(eg::GameObject& go) { return *go.GetComponent<eg::Rigidbody2D>(); }
  static ContactProbe& Probe(eg::GameObject& go) { return *go.GetComponent<ContactProbe>(); }

  eg::Scene scene;
  eg::PhysicsWorld& world = eg::PhysicsWorld::Of(scene);
};
