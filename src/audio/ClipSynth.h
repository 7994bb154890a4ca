#pragma once

#include <map>
#include <string>
#include <vector>

namespace audio {

// The game's sounds, made at start-up from noise and tones: no sound files are shipped.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    using Samples = std::vector<float>;  // mono, -1 to 1

    // Every clip by its name. Effects: "shot" and each gun class's report ("shot_pistol",
    // "shot_rifle", "shot_sniper", "shot_magnum", ...), "npcshot", "reload", "bolt",
    // "empty", "impact" (stone), "impact_metal", "impact_sand", "impact_snow",
    // "impact_wood", "impact_earth", "hit_marker" (a thud in flesh), "player_pain",
    // "player_death", "footsteps", one soldier's footfall by the ground ("step",
    // "step_sand", "step_snow", "step_grass", "step_wood", "step_metal"), "explosion",
    // "scope", "scope_step", "headshot", the kill cam's "killcam_rush" and
    // "killcam_strike"; interface: "click", "back", "gunswitch"; music:
    // "music" (the menu theme), "ambience_town", "ambience_desert"... (each place's air, loops),
    // "music_tension" (the level's rising bed, a loop), "sting_win" and "sting_loss".
    static std::map<std::string, Samples> makeAll();
    // makeAll() in three parts: everything the first screens may play, then what only a
    // level plays: its music (the level's bed and the stings) and each place's air (long
    // to make).
    static std::map<std::string, Samples> makeAllButLevels();
    // Its two halves, made side by side: the shots, steps, cries and the interface's sounds;
    // and the menus' music.
    static std::map<std::string, Samples> makeEffects();
    static std::map<std::string, Samples> makeMenuMusic();
    static std::map<std::string, Samples> makeLevelMusic();
    static std::map<std::string, Samples> makePlaces();
    // One place's air, of those makePlaces() makes: one at a time, so that they need not all
    // be held at once while they are turned into the mixer's frames.
    static std::vector<std::string> places();
    static std::map<std::string, Samples> makePlace(const std::string& place);
    // Whether a clip is one only a level plays.
    static bool isLevels(const std::string& clip);
    // The clip a scene's clip name stands for: its own name, or the one whose kind the
    // name says ("Head-Shot" and "headshot_01" are "headshot"; "MenuMusic" is "music").
    // Empty when nothing fits.
    static std::string resolve(const std::string& clipName);
    // Clips of the interface (menu clicks), heard on their own channel.
    static bool isInterface(const std::string& clip);
    // Clips of the music bus: the pieces, the level's bed and the stings.
    static bool isMusic(const std::string& clip);
};

}  // namespace audio
