/*
 * Runs music and sound effects on reusable players. Init builds two music players with one fade
 * slot each, and PlayBGM moves the current index to the other player while the old one fades out.
 * PlaySFX takes a player from the idle queue or makes one, and a timer as long as the clip puts it
 * back. The play calls do nothing before Init.
 */
#include "framework/audio/AudioManager.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioClips.h"
#include "framework/Consts.h"
#include "framework/audio/AudioFadeScript.h"
#include "framework/core/Singleton.h"
#include "framework/timer/TimerManager.h"

namespace ZAL::Audio {

using engine::AudioSource;
using engine::Ref;

void AudioManager::Init() {
    // A second run would append two more music players and fade slots.
    if (m_hasInit) return;
    m_hasInit = true;
    // Comes before CreateBGM because CreatePlayer parents new players to this root and falls back
    // to this object's own transform without one.
    m_root = engine::GameObject::Create("[AudioManager]", &transform());
    m_sfxAudioSources.clear();
    CreateBGM();
    for (auto& player : m_bgmAudioSources)
        if (player) player->SetVolume(0.0f);
}

void AudioManager::CreateBGM() {
    for (int i = 0; i < 2; ++i) {
        AudioSource* player = CreatePlayer(fmt::format("[BGM] - {0}", ""));
        player->transform().SetLocalPosition({0, 0, 0});
        m_bgmAudioSources.emplace_back(player);
        // Grows in step with the players, so one index picks a player and its fade.
        m_fades.emplace_back();
    }
    PrepareBGM(Consts::Music::BOSS);
}

void AudioManager::PrepareBGM(const std::string& bgmName) { engine::AudioClips::Prepare("Music/" + bgmName); }

AudioSource* AudioManager::CreatePlayer(const std::string& name) {
    engine::Transform* parent = m_root ? &m_root->transform() : &transform();
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    return go->AddComponent<AudioSource>();
}

AudioSource* AudioManager::GetCurrentBGM() const {
    if (m_currentBgmIdx < 0 || m_currentBgmIdx >= static_cast<int>(m_bgmAudioSources.size())) return nullptr;
    return m_bgmAudioSources[static_cast<size_t>(m_currentBgmIdx)].get();
}

void AudioManager::AdjustSFXVolume(float volume) { m_sfxVolume = volume; }

void AudioManager::AdjustBGMVolume(float volume) {
    if (AudioSource* current = GetCurrentBGM()) current->SetVolume(volume);
}

void AudioManager::PlaySFX(const std::string& sfxName, float pitch) {
    if (!m_hasInit) return;  // no players before Init
    auto clip = engine::AudioClips::Load("SFX/" + sfxName);
    // Nothing to play: no player is taken, so none can go missing.
    if (!clip) return;
    OnLoadSFXComplete(clip, pitch);
}

void AudioManager::OnLoadSFXComplete(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
    AudioSource* player = GetSFXAudioSource();
    player->SetClip(clip);
    player->SetPitch(pitch);
    player->SetVolume(m_sfxVolume);
    player->Play();
    player->gameObject()->SetName(fmt::format("[SFX] - {0}", clip->name()));
    // The timer may outlive the manager or the player, so both travel as Ref and are tested before
    // use.
    Ref<AudioManager> self(this);
    Singleton<Timer::TimerManager>::Instance()->Add(
        clip->length(),
        [self](const std::any& data) {
            if (self) self->OnTimerFinish(data);
        },
        Ref<AudioSource>(player));
}

void AudioManager::OnTimerFinish(const std::any& timerData) {
    // The cast matches the exact type only, so the timer data must stay a Ref<AudioSource>. A
    // player destroyed meanwhile reads empty and is not queued.
    const auto* player = std::any_cast<Ref<AudioSource>>(&timerData);
    if (player && *player) SetSFXAudioSource(player->get());
}

// Takes the player that has been idle longest, since returns go to the back of the queue. With an
// empty queue, three overlapping effects create three players; a fourth after they end reuses the
// first one returned.
AudioSource* AudioManager::GetSFXAudioSource() {
    while (!m_sfxAudioSources.empty()) {
        Ref<AudioSource> idle = m_sfxAudioSources.front();
        m_sfxAudioSources.pop_front();
        if (!idle) continue;  // destroyed from outside; forget it
        idle->gameObject()->SetActive(true);
        return idle.get();
    }
    AudioSource* player = CreatePlayer(fmt::format("[SFX] - {0}", ""));
    ++m_sfxPlayerCount;
    player->gameObject()->SetActive(true);
    return player;
}

void AudioManager::SetSFXAudioSource(AudioSource* source) {
    if (!source) return;
    if (m_root) source->transform().SetParent(&m_root->transform(), false);
    source->gameObject()->SetActive(false);
    m_sfxAudioSources.emplace_back(source);
}

void AudioManager::PlayBGM(const std::string& bgmName, bool isLoop) {
    if (!m_hasInit) return;  // no players before Init
    AudioSource* current = GetCurrentBGM();
    // Compares with the object name that OnLoadBGMComplete writes, so the naming there and this
    // test belong together.
    if (current && current->gameObject()->name().find(bgmName) != std::string::npos && current->isPlaying()) return;

    // A failed load is remembered as null too; the same name is not loaded again until another
    // track replaces the entry.
    if (m_reloadClips.find(bgmName) == m_reloadClips.end())
        m_reloadClips[bgmName] = engine::AudioClips::Load("Music/" + bgmName);
    std::shared_ptr<engine::AudioClip> clip = m_reloadClips[bgmName];
    // Only the track in play is held here; the clip cache keeps the few used last.
    std::erase_if(m_reloadClips, [&](const auto& kv) { return kv.first != bgmName; });

    // Must run before the index moves, as the fade goes into the old player's slot. With the music
    // off the old player is left alone here.
    if (current && current->isPlaying() && IsMusicOn())
        StartFade(static_cast<size_t>(m_currentBgmIdx), AudioFadeScript::FadeOut(Ref<AudioSource>(current), 1.0f));

    // Alternates between 0 and 1; the first track after Init goes to player 1.
    m_currentBgmIdx = (m_currentBgmIdx + 1) % static_cast<int>(m_bgmAudioSources.size());
    OnLoadBGMComplete(clip, isLoop, bgmName);
}

void AudioManager::OnLoadBGMComplete(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop,
                                     const std::string& bgmName) {
    // The index already points at the new player. On a quick third change that player may still be
    // fading out the first track, and that fade would end by stopping the new one.
    AudioSource* player = GetCurrentBGM();
    if (!player) return;
    // Whatever fade this player was still in belonged to its previous track.
    StopFade(static_cast<size_t>(m_currentBgmIdx));
    player->gameObject()->SetName(fmt::format("[BGM] - {0}", clip ? clip->name() : bgmName));
    player->SetClip(clip);
    player->SetLoop(isLoop);
    // A track with no clip leaves the player silent but ready for the next one.
    if (clip && IsMusicOn())
        StartFade(static_cast<size_t>(m_currentBgmIdx), AudioFadeScript::FadeIn(Ref<AudioSource>(player), 0.5f));
}

void AudioManager::StopBGM() {
    if (AudioSource* current = GetCurrentBGM()) current->Stop();
}

void AudioManager::ResumeBGM() {
    if (!m_hasInit || !IsMusicOn()) return;
    for (size_t i = 0; i < m_bgmAudioSources.size(); ++i) {
        AudioSource* player = m_bgmAudioSources[i].get();
        if (!player || static_cast<int>(i) == m_currentBgmIdx) continue;
        StopFade(i);
        if (player->isPlaying()) player->Stop();
    }
    AudioSource* current = GetCurrentBGM();
    if (!current || !current->clip() || current->isPlaying()) return;
    StartFade(static_cast<size_t>(m_currentBgmIdx), AudioFadeScript::FadeIn(Ref<AudioSource>(current), 0.5f));
}

void AudioManager::StartFade(size_t playerIdx, engine::Coroutine fade) {
    // The slot holds one handle; overwriting it first would leave the old routine running with no
    // way to stop it.
    StopFade(playerIdx);
    if (playerIdx < m_fades.size()) m_fades[playerIdx] = StartCoroutine(std::move(fade));
}

void AudioManager::StopFade(size_t playerIdx) {
    if (playerIdx >= m_fades.size()) return;
    if (!m_fades[playerIdx].expired()) StopCoroutine(m_fades[playerIdx]);
    m_fades[playerIdx].reset();
}

}  // namespace ZAL::Audio
