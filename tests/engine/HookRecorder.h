/*
 * Lets a test check the order of hooks across several objects, as all recorders given the same
 * journal append to it in call order.
 */
#pragma once
// A behaviour that writes "<name>.<hook>" into a shared journal for every hook it receives.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class HookRecorder : public eg::Behaviour {
 public:
  explicit HookRecorder(std::vector<std::string>& journal, bool frameHooks = false)
      : journal_(journal), frameHooks_(frameHooks) {}

  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Off by default, so that per-frame entries don't swamp the lifecycle ones.
  void Update() override {
    if (frameHooks_) Note("Update");
  }
  void FixedUpdate() override {
    if (frameHooks_) Note("FixedUpdate");
  }

 private:
  void Note(const char* hook) { journal_.push_back(gameObject().name + "." + hook); }
  // Held by reference: the journal must outlive the object, whose OnDestroy still writes.
  std::vector<std::string>& journal_;
  bool frameHooks_;
};
