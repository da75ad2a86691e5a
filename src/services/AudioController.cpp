/*
 * Awake builds one child object with an audio source for each listed sound, and playing, stopping
 * and muting then go through that list. A name is resolved by a linear search that returns the
 * stored source, so nothing can be heard before Awake has run. The static calls reach the same
 * methods through the shared instance pointer, which OnDestroy releases.
 */
#include "services/AudioController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"

void AudioController::Sound::SetSource(eg::AudioSource& s) {
  source = s;
  s.clip = clip;
  s.loop = loop;
}

void AudioController::Awake() {
  if (!MakeSingleInstance(instance)) return;
  for (size_t i = 0; i < sound.size(); ++i) {
    Sound& s = sound[i];
    eg::GameObject& child =
        scene().CreateObject("Sound" + std::to_string(i) + "_" + s.name, &transform());
    s.SetSource(child.AddComponent<eg::AudioSource>());
  }
}

void AudioController::Start() {
  // A removed second copy may still get its first frame before it is deleted.
  if (instance != this) return;
  PlaySound("startgame");
  // A draw of 1 picks "menuMusic2", anything else "menuMusic". The draw advances the scene's
  // generator, so adding or removing one shifts every later random result of a seeded run.
  PlaySound(scene().random.Range(0, 2) == 1 ? "menuMusic2" : "menuMusic");
}

void AudioController::OnDestroy() {
  // A rejected second copy is destroyed too; without the test it would clear the pointer to the
  // live controller.
  if (instance == this) instance = nullptr;
}

eg::AudioSource* AudioController::SourceOf(std::string_view name) {
  for (Sound& s : sound)
    if (s.name == name) return s.source.Get();
  return nullptr;
}

void AudioController::PlaySound(std::string_view name) {
  eg::AudioSource* source = SourceOf(name);
  if (!source) return NoteMissing(name);
  source->Play();
  if (source->clip) scene().trace.Record("sound.play", {{"name", name}});  // else Play logged
}

void AudioController::StopSound(std::string_view name) {
  eg::AudioSource* source = SourceOf(name);
  if (!source) return NoteMissing(name);
  source->Stop();
  scene().trace.Record("sound.stop", {{"name", name}});
}

void AudioController::NoteMissing(std::string_view name) {
  // Not a log line (players never see it), but a run's trace shows the gap in the content.
  scene().trace.Record("sound.missing", {{"name", name}});
}

void AudioController::VolumeOn() {
  SetMuteAll(false);
}

void AudioController::VolumeOff() {
  SetMuteAll(true);
}

void AudioController::SetMuteAll(bool mute) {
  for (Sound& s : sound)
    if (eg::AudioSource* source = s.source.Get()) source->SetMute(mute);
}

void AudioController::Play(std::string_view name) {
  if (instance) instance->PlaySound(name);
}

void AudioController::Stop(std::string_view name) {
  if (instance) instance->StopSound(name);
}
