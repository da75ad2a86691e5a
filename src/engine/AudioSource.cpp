/*
 * Forwards play, stop and mute calls to the scene's audio backend, taking a voice on first use and
 * releasing it in the destructor.
 */
#include "engine/AudioSource.h"

#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eg {

AudioSource::~AudioSource() {
  if (backend_) backend_->ReleaseVoice(voice_);
}

AudioBackend& AudioSource::Backend() {
  if (!backend_) {
    backend_ = &AudioSystem::Of(scene()).backend();
    voice_ = backend_->CreateVoice();
  }
  return *backend_;
}

AudioBackend::VoiceId AudioSource::voice() {
  Backend();
  return voice_;
}

void AudioSource::Play() {
  if (!clip) {
    Warn("AudioSource: " + gameObject().name + " has no clip to play");
    return;
  }
  // Backend() is evaluated before the arguments, so voice_ already holds the new voice on a first
  // play.
  Backend().Play(voice_, clip, loop);
}

void AudioSource::Stop() {
  Backend().Stop(voice_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Backend().SetMute(voice_, mute);
}

bool AudioSource::isPlaying() const {
  return backend_ && backend_->IsPlaying(voice_);
}

}  // namespace eg
