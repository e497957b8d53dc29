#pragma once
// Background music on two alternating players that cross-fade, and sound effects on a recycled
// set of one-shot players handed back when their clip ends. Reached through
// ZAL::Singleton<ZAL::Audio::AudioManager>; Init once after the data tables are loaded.
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace ZAL::Audio {

class AudioManager : public engine::Component {
public:
    // Builds the "[AudioManager]" root and the two music players (both at volume 0); only the
    // first call does anything.
    void Init();
    // The two music players under the root; preloads the boss track.
    void CreateBGM();
    engine::AudioSource* GetCurrentBGM() const;

    // For effects started from now on.
    void AdjustSFXVolume(float volume);
    void AdjustBGMVolume(float volume);

    // Plays "SFX/<sfxName>" once on an idle effect player. A name with no clip plays nothing.
    void PlaySFX(const std::string& sfxName, float pitch = 1.0f);
    // Switches the music to "Music/<bgmName>", fading the old track out and the new one in; a
    // track already playing is left alone. With the music switched off the new track is set
    // on the player but not started.
    void PlayBGM(const std::string& bgmName, bool isLoop = true);
    // Makes a track on a worker thread ahead of its PlayBGM (the next map's, while this one plays).
    void PrepareBGM(const std::string& bgmName);
    void StopBGM();
    // The music switch turned back on: the current track, set while the music was off, starts
    // (fading in); players still on an older track are stopped.
    void ResumeBGM();

    // The player's music switch lives above this floor; the game hands in how to read it.
    // Without one the music counts as on.
    void SetIsMusicOn(std::function<bool()> isMusicOn) { m_isMusicOn = std::move(isMusicOn); }
    bool IsMusicOn() const { return !m_isMusicOn || m_isMusicOn(); }

    bool HasInit() const { return m_hasInit; }
    engine::GameObject* Root() const { return m_root.get(); }
    float SfxVolume() const { return m_sfxVolume; }
    int CurrentBgmIdx() const { return m_currentBgmIdx; }
    const std::vector<engine::Ref<engine::AudioSource>>& BgmAudioSources() const { return m_bgmAudioSources; }
    // Effect players waiting in the queue.
    size_t IdleSfxCount() const { return m_sfxAudioSources.size(); }
    // Every effect player made so far (the queue's and those playing).
    int SfxPlayerCount() const { return m_sfxPlayerCount; }

private:
    void OnLoadSFXComplete(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
    void OnLoadBGMComplete(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop, const std::string& bgmName);
    engine::AudioSource* GetSFXAudioSource();
    void SetSFXAudioSource(engine::AudioSource* source);
    void OnTimerFinish(const std::any& timerData);
    engine::AudioSource* CreatePlayer(const std::string& name);
    // One fade per music player: a new fade (or a new track) on a player ends the one before,
    // so two fades never fight over its volume.
    void StartFade(size_t playerIdx, engine::Coroutine fade);
    void StopFade(size_t playerIdx);

    engine::Ref<engine::GameObject> m_root;
    float m_sfxVolume = 1.0f;
    int m_currentBgmIdx = 0;
    std::vector<engine::Ref<engine::AudioSource>> m_bgmAudioSources;
    std::deque<engine::Ref<engine::AudioSource>> m_sfxAudioSources;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> m_reloadClips;
    bool m_hasInit = false;
    std::function<bool()> m_isMusicOn;
    std::vector<engine::CoroutineHandle> m_fades;
    int m_sfxPlayerCount = 0;
};

}  // namespace ZAL::Audio
