#pragma once
// Clips by resource path ("Music/<name>", "SFX/<name>"). A path may hold a ready clip or a
// generator that makes it on first load (long music is built only when a scene asks for it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::AudioClips {

using Generator = std::function<std::shared_ptr<AudioClip>()>;

// Replaces whatever the path held.
void Register(const std::string& path, std::shared_ptr<AudioClip> clip);
// `quick` (may be empty) tells whether making the clip now would be quick (it is kept on disk):
// Prepare then leaves it until it is needed rather than holding it in memory.
void RegisterGenerator(const std::string& path, Generator generator, std::function<bool()> quick = {});
bool Has(const std::string& path);
// True once the path holds a made clip (a generator that has not run yet answers false).
bool IsLoaded(const std::string& path);
// The clip, running its generator the first time (or waiting for Prepare's worker); null for an
// unknown path or a generator that made nothing (each logged once per path). Of the clips made by
// generators only the few used last stay cached; an older one is made again when asked for.
std::shared_ptr<AudioClip> Load(const std::string& path);
// Starts making a generated clip on a worker thread, so that a later Load does not wait.
void Prepare(const std::string& path);
// How many generated clips stay cached.
inline constexpr int kMaxGeneratedClips = 3;
std::vector<std::string> Paths();
void Unregister(const std::string& path);
void Clear();

}  // namespace engine::AudioClips
