/*
 * Plays sounds by clip name over one process-wide registry, with a scene object behind each entry.
 * Play looks for a usable entry and otherwise has AddSound load the clip, build the object and
 * register it. The object's NokSound then follows the sound and music switches from Start on and
 * steps its own volume fade each frame. Component and entry are tied together by the shared id and
 * by the object, and OnDestroy takes the entry out again.
 */
#include "kit/services/NokSound.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/rx/ComponentBinding.h"
#include "platform/rx/FrameTicks.h"
#include "kit/services/NokPreferences.h"

GLASSFUL_REGISTER_COMPONENT(NokSound)

namespace {

// The registry, in order of registration; it lives from the first use to the end.
std::vector<NokAudioSourcePtr>& Clips() {
  static std::vector<NokAudioSourcePtr> clips;
  return clips;
}

// An entry that can still sound: its source exists and its object is not on its way out
// (a sound object destroyed this frame would take a replayed sound with it at the frame's
// end).
bool IsUsable(const NokAudioSource& entry) {
  AudioSource* source = entry.source.Get();
  return source && !source->IsDestroyPending() && source->gameObject() && !source->gameObject()->IsDestroyPending();
}

// With n entries, the smallest id in 1..n that no entry holds; 0 when all of 1..n are held.
std::int32_t NextFreeId() {
  const auto& clips = Clips();
  const auto n = static_cast<std::int32_t>(clips.size());
  // Called before the new entry is added: the first sound gets 0, the next ones 1 and 2. If n
  // entries hold exactly 1 to n, none of them holds 0, so the fallback is free as well.
  for (std::int32_t i = 1; i <= n; ++i) {
    const bool held = std::any_of(clips.begin(), clips.end(), [i](const auto& e) { return e->id == i; });
    if (!held) return i;
  }
  return 0;
}

// The action runs while the registry is being walked, so it must not add or remove entries.
// Without isAll the walk ends at the first name match, even if that entry's source is gone.
template <class Action>
void ForEntries(std::string_view clipName, bool isAll, Action action) {
  for (const NokAudioSourcePtr& entry : Clips()) {
    if (entry->clipName != clipName) continue;
    if (AudioSource* source = entry->source.Get()) action(*source);
    if (!isAll) return;
  }
}

template <class Action>
void ForAllButTap(Action action) {
  for (const NokAudioSourcePtr& entry : Clips()) {
    if (entry->clipName == NokSound::TAP_CLIP_NAME) continue;
    if (AudioSource* source = entry->source.Get()) action(*source);
  }
}

}  // namespace

NokAudioSourcePtr NokSound::Play(std::string_view clipName, bool isLoop, bool isUnique, bool destroy) {
  NokAudioSourcePtr found;
  for (const NokAudioSourcePtr& entry : Clips()) {
    if (entry->clipName != clipName || !IsUsable(*entry)) continue;
    // With isUnique one source serves every request for the name. Without it, three overlapping
    // requests end up with three entries, which later calls reuse once they fall silent.
    if (isUnique || !entry->source->isPlaying()) {
      found = entry;
      break;
    }
  }
  if (!found) {
    found = AddSound(clipName, destroy);
    if (!found) return nullptr;
    // Reached for new entries alone. One registered earlier through AddSound counts as reused, so
    // isLoop has no effect on it.
    found->source->SetLoop(isLoop || found->source->loop());
  }
  found->source->Play();
  return found;
}

NokAudioSourcePtr NokSound::AddSound(std::string_view clipName, bool destroy) {
  std::shared_ptr<AudioClip> clip = AudioClip::Load(clipName);  // from the RESOURCES_SOUND_PATH folder
  if (!clip) {
    Log::Warning("Звук не найден <b>" + std::string(clipName) + "</b>");
    return nullptr;
  }
  GameObject* obj = GameObject::Create(clip->name());
  auto* source = obj->AddComponent<AudioSource>();
  auto* sound = obj->AddComponent<NokSound>();
  source->SetClip(clip);
  source->SetPlayOnAwake(false);
  // A new entry is under the sound switch until its start step says otherwise.
  source->SetMute(!NokPreferences::soundEnabled().Value());
  // The component and its entry must carry the same id, because ApplySwitch finds the entry by it.
  sound->ID = NextFreeId();

  auto entry = std::make_shared<NokAudioSource>(std::string(clipName), std::move(clip), Ref<AudioSource>(source),
                                                destroy, sound->ID, false, Ref<GameObject>(obj));
  Clips().push_back(entry);
  return entry;
}

bool NokSound::IsPlaying(std::string_view clipName) {
  return std::any_of(Clips().begin(), Clips().end(), [clipName](const NokAudioSourcePtr& e) {
    return e->clipName == clipName && e->source && e->source->isPlaying();
  });
}

void NokSound::Stop(std::string_view clipName, bool isAll) {
  ForEntries(clipName, isAll, [](AudioSource& s) { s.Stop(); });
}

void NokSound::Pause(std::string_view clipName, bool isAll) {
  ForEntries(clipName, isAll, [](AudioSource& s) { s.Pause(); });
}

void NokSound::VolumeFade(std::string_view clipName, float time, float start, float end) {
  NokAudioSourcePtr entry = FindNokAudioSource(clipName);
  if (!entry || !entry->source) return;
  // The fade runs on the sound object's own component, so it ends with that object. Without such a
  // component the volume jumps straight to its end value.
  NokSound* owner = entry->obj ? entry->obj->GetComponent<NokSound>() : nullptr;
  if (!owner) {
    entry->source->SetVolume(end);
    return;
  }
  owner->StartFade(*entry->source, time, start, end);
}

void NokSound::StopAllSounds() {
  ForAllButTap([](AudioSource& s) { s.Stop(); });
}

void NokSound::PauseAllSounds() {
  ForAllButTap([](AudioSource& s) { s.Pause(); });
}

void NokSound::DestroyAllSounds() {
  // Gathered first because erasing would disturb the walk. Entries leave the registry at once, so
  // a Play later in the same frame makes a new sound instead of picking one that is about to
  // vanish.
  std::vector<NokAudioSourcePtr> doomed;
  for (const NokAudioSourcePtr& entry : Clips()) {
    if (entry->destroy) doomed.push_back(entry);
  }
  for (const NokAudioSourcePtr& entry : doomed) {
    std::erase(Clips(), entry);
    if (AudioSource* source = entry->source.Get()) Object::Destroy(source->gameObject());
  }
}

// Unlike Play, this does not test whether the entry can still sound, so callers must check its
// source before using it.
NokAudioSourcePtr NokSound::FindNokAudioSource(std::string_view clipName) {
  for (const NokAudioSourcePtr& entry : Clips()) {
    if (entry->clipName == clipName) return entry;
  }
  return nullptr;
}

// Unique, so quick taps share one source. It is exempt from stopping and pausing all sounds, but
// DestroyAllSounds removes it and the next tap builds it again.
void NokSound::Click() { Play(TAP_CLIP_NAME, false, true, true); }

std::size_t NokSound::SoundCount() { return Clips().size(); }

void NokSound::Start() {
  // Both switches are followed because isMusic may change later; ApplySwitch ignores the one that
  // does not match the entry at that moment.
  NokPreferences::soundEnabled().Subscribe([this](bool on) { ApplySwitch(false, on); }).AddTo(switches_);
  NokPreferences::musicEnabled().Subscribe([this](bool on) { ApplySwitch(true, on); }).AddTo(switches_);
  GameObject::KeepAcrossScenes(gameObject());
}

void NokSound::OnDestroy() {
  // The callbacks hold a bare pointer to this component, so they must end with it.
  switches_.Dispose();
  fade_.Dispose();
  GameObject* self = gameObject();
  auto& clips = Clips();
  // Covers objects destroyed by other means; after DestroyAllSounds the entry is already gone and
  // nothing is found. A caller still holding the entry keeps it alive, but its source is empty.
  auto it = std::find_if(clips.begin(), clips.end(), [self](const NokAudioSourcePtr& e) { return e->obj == self; });
  if (it != clips.end()) clips.erase(it);
}

// The entry is looked up at every value, so a change of `isMusic` counts from the next one.
void NokSound::ApplySwitch(bool music, bool on) const {
  for (const NokAudioSourcePtr& entry : Clips()) {
    if (entry->id != ID || entry->isMusic != music) continue;
    if (AudioSource* source = entry->source.Get()) source->SetMute(!on);
    return;
  }
}

void NokSound::StartFade(AudioSource& source, float time, float start, float end) {
  fade_.Dispose();
  fadeSource_ = &source;
  fadeElapsed_ = 0;
  fadeTime_ = time;
  fadeStart_ = start;
  fadeEnd_ = end;
  // Written as a negation so that NaN is caught along with zero and negative times; StepFade
  // divides by this value.
  if (!(time > 0)) {
    source.SetVolume(end);
    return;
  }
  source.SetVolume(start);
  fade_ = rx::EveryUpdate().Subscribe([this](rx::Unit) { StepFade(); });
  fade_.AddTo(this);
}

void NokSound::StepFade() {
  AudioSource* source = fadeSource_.Get();
  if (!source) {
    fade_.Dispose();
    return;
  }
  fadeElapsed_ += Time::deltaTime;
  // Fading from 1 to 0 over 2 seconds, 0.5 seconds in, t is 0.25 and the volume 0.75. The cap
  // keeps a long last frame from overshooting the end value.
  const float t = std::min(1.0f, fadeElapsed_ / fadeTime_);
  source->SetVolume(fadeStart_ + (fadeEnd_ - fadeStart_) * t);
  if (t >= 1.0f) fade_.Dispose();
}
