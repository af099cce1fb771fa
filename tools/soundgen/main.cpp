// Writes the stand-in sounds: zb-soundgen <output folder>, e.g.
// data/resources/Audio. Short mono 16-bit WAV files at 22050 Hz, made from
// tones and filtered noise.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tools/soundgen/Synth.h"

using namespace soundgen;

namespace {

Signal Click() {
    Signal s = Tone(0.06f, 2400, 1800);
    Pluck(s, 0.001f, 70);
    // Mixed in after the Pluck, so the envelope doesn't touch the noise: it holds its level for
    // 0.02 s (441 samples) over the start of the decaying tone.
    MixInto(s, Noise(0.02f, 7, 6000, 3000), 0.0f, 0.3f);
    return s;
}

Signal Pop() {
    Signal s = Tone(0.12f, 300, 900);
    Pluck(s, 0.002f, 30);
    return s;
}

Signal Whoosh(float seconds, uint32_t seed) {
    Signal s = Noise(seconds, seed, 300, 2500);
    // The two parts add up to the whole length, so the swell has no flat middle: at 0.4 s it rises
    // for 3528 samples and falls for the other 5292.
    Fade(s, seconds * 0.4f, seconds * 0.6f);
    return s;
}

// Filtered noise gives the ground its texture and cutoff sets how bright it is; body is the
// starting pitch in Hz of the thump beneath. Each layer has its own Pluck because they decay at
// different rates. Both last 0.09 s, so mixing doesn't lengthen the result.
Signal Step(uint32_t seed, float cutoff, float body) {
    Signal s = Noise(0.09f, seed, cutoff, cutoff * 0.5f);
    Pluck(s, 0.002f, 45);
    Signal thump = Tone(0.09f, body, body * 0.7f);
    Pluck(thump, 0.002f, 40);
    MixInto(s, thump, 0.0f, 0.6f);
    return s;
}

// Two steps, so a looping walk sounds as feet.
Signal WalkLoop() {
    // The half second of silence fixes the loop length. Steps start at 0 and 0.25 s and the second
    // ends at 0.34 s, so the gap across the loop point matches the gap between the steps.
    Signal s = Silence(0.5f);
    MixInto(s, Step(11, 1800, 110), 0.0f);
    MixInto(s, Step(12, 1600, 100), 0.25f);
    return s;
}

Signal Voice(float seconds, float f0, float f1, float decay) {
    Signal s = Buzz(seconds, f0, f1);
    Pluck(s, 0.01f, decay);
    return s;
}

Signal Thud(float seconds, float f0, uint32_t seed) {
    Signal s = Tone(seconds, f0, f0 * 0.5f);
    // Noise joins the tone before the Pluck, so one envelope shapes both and they die away
    // together. The tone itself drops an octave over its length.
    MixInto(s, Noise(seconds, seed, 900, 200), 0.0f, 0.8f);
    Pluck(s, 0.002f, 12);
    return s;
}

Signal Splash() {
    Signal s = Noise(0.45f, 21, 4000, 600);
    Pluck(s, 0.005f, 6);
    Signal drop = Tone(0.08f, 500, 1400);
    Pluck(drop, 0.002f, 30);
    MixInto(s, drop, 0.0f, 0.5f);
    return s;
}

Signal Chime(float f, float seconds) {
    Signal s = Tone(seconds, f, f);
    // A quieter partial one octave up; it shares the Pluck below, so both fade as one note.
    MixInto(s, Tone(seconds, f * 2, f * 2), 0.0f, 0.3f);
    Pluck(s, 0.003f, 8);
    return s;
}

Signal Arpeggio(const float* notes, int count, float noteSeconds) {
    Signal s = Silence(noteSeconds * count);
    // Each chime lasts one and a half notes, so it rings on under the first half of the next one.
    for (int i = 0; i < count; ++i) MixInto(s, Chime(notes[i], noteSeconds * 1.5f), noteSeconds * i, 0.6f);
    // The last chime runs past the end and makes the signal grow; this cuts it back to count
    // notes. With 4 notes of 0.1 s the last one spans 0.3 to 0.45 s, and the result is 0.4 s long.
    s.resize(static_cast<size_t>(noteSeconds * count * kRate));
    return s;
}

// Two seconds that loop cleanly: every note ends inside the loop.
Signal MusicLoop(const float* notes, int count, float bass) {
    const float note = 2.0f / count;
    Signal s = Silence(2.0f);
    for (int i = 0; i < count; ++i) {
        // A tenth of each slot stays free of the note. With 8 notes a slot is 0.25 s and a note
        // 0.225 s, so the last one starts at 1.75 s and ends at 1.975 s, before the loop point.
        Signal n = Tone(note * 0.9f, notes[i], notes[i]);
        Pluck(n, 0.005f, 5);
        MixInto(s, n, note * i, 0.5f);
    }
    Signal low = Tone(2.0f, bass, bass);
    // The bass fills the whole loop, so it is faded to zero at both ends; otherwise the wave could
    // jump where the loop restarts.
    Fade(low, 0.05f, 0.05f);
    MixInto(s, low, 0.0f, 0.25f);
    s.resize(static_cast<size_t>(2.0f * kRate));
    return s;
}

Signal Thunder() {
    Signal s = Noise(0.6f, 31, 1200, 80);
    Pluck(s, 0.004f, 4);
    // The thud starts slightly after the noise and ends at 0.35 s, leaving the rest of the 0.6 s
    // to the noise alone.
    MixInto(s, Thud(0.3f, 60, 32), 0.05f, 0.8f);
    return s;
}

Signal Ticks(float f, float gap) {
    // Two full gaps, so silence also follows the second tick and playing the clip back to back
    // keeps an even beat. With a gap of 0.12 s the ticks start at 0 and 0.12 s in a 0.24 s clip.
    Signal s = Silence(gap * 2);
    for (int i = 0; i < 2; ++i) {
        Signal t = Tone(0.03f, f, f);
        Pluck(t, 0.001f, 90);
        MixInto(s, t, gap * i);
    }
    return s;
}

Signal Blast() {
    Signal s = Noise(0.7f, 71, 2500, 60);
    Pluck(s, 0.003f, 5);
    // The thud brings its own envelope and ends at 0.45 s; the noise carries the tail to 0.7 s.
    MixInto(s, Thud(0.45f, 50, 72), 0.0f, 1.0f);
    return s;
}

// Struck wood and hide: a low knock with a short ring over it.
Signal ShieldHit() {
    Signal s = Thud(0.12f, 180, 73);
    // The chime outlasts the 0.12 s thud, so MixInto extends the signal to 0.15 s and the ring is
    // heard alone at the end.
    MixInto(s, Chime(520, 0.15f), 0.0f, 0.35f);
    return s;
}

Signal ShieldBreak() {
    Signal s = Noise(0.4f, 74, 5000, 700);
    Pluck(s, 0.002f, 9);
    MixInto(s, Thud(0.25f, 120, 75), 0.0f, 0.7f);
    // A second burst at 0.12 s, added after the Pluck and so not decayed by it. It ends at 0.27 s,
    // inside the 0.4 s of the first.
    MixInto(s, Noise(0.15f, 76, 3000, 1500), 0.12f, 0.5f);
    return s;
}

// The chest shaking on the floor: two quick knocks of wood.
Signal Rumble() {
    Signal s = Silence(0.18f);
    for (int i = 0; i < 2; ++i) MixInto(s, Thud(0.09f, 140.0f - 20.0f * i, 91 + i), 0.09f * i, 0.8f);
    // Rounding can push the second knock past the end: each 0.09 s thud rounds up to 1985 samples,
    // so two need 3970, while 0.18 s is 3969. This drops the extra sample.
    s.resize(static_cast<size_t>(0.18f * kRate));
    return s;
}

// A stat spell taking hold of a pawn: a bright hiss with two high rings over it.
Signal SpellBurst() {
    Signal s = Noise(0.35f, 77, 7000, 2000);
    Pluck(s, 0.003f, 10);
    MixInto(s, Chime(1318.5f, 0.3f), 0.0f, 0.6f);
    // Starts 0.05 s later but is that much shorter, so both rings stop at about 0.3 s, just before
    // the hiss does.
    MixInto(s, Chime(1760.0f, 0.25f), 0.05f, 0.5f);
    return s;
}

// One output file: where it goes, how its samples are made and how loud it ends up. make takes no
// arguments, so plain functions fit directly and generators with parameters are wrapped in a
// lambda.
struct Sound {
    const char* file;
    std::function<Signal()> make;
    // Level of the loudest sample after Normalize, with 1 as full scale. It alone sets how loud
    // the file is, whatever gains the generator used inside.
    float peak;
};

// Pitches in Hz, played in order. The tables carry no length, so the count given beside each one
// in kSounds must not exceed its entries: 8 for the two loops, 4 for the others.
const float kMenuNotes[] = {523.25f, 659.25f, 783.99f, 659.25f, 587.33f, 698.46f, 880.0f, 698.46f};
const float kGameNotes[] = {392.0f, 493.88f, 587.33f, 493.88f, 440.0f, 523.25f, 659.25f, 523.25f};
const float kIntroNotes[] = {392.0f, 523.25f, 659.25f, 783.99f};
const float kLevelUpNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};

// Each row becomes one file. Paths need to be unique, since a later row would overwrite an earlier
// file. Rows may share a generator and differ only in peak, as Pop does at 0.7 and 0.6. Noise
// seeds are fixed numbers, so a clip changes only when its row or generator does.
const Sound kSounds[] = {
    // Music and the level intro.
    {"Music/MenuLoop.wav", [] { return MusicLoop(kMenuNotes, 8, 130.81f); }, 0.6f},
    {"Music/GameLoop.wav", [] { return MusicLoop(kGameNotes, 8, 98.0f); }, 0.6f},
    {"Music/LevelIntro.wav", [] { return Arpeggio(kIntroNotes, 4, 0.15f); }, 0.7f},
    // Interface and camera.
    {"UI/Click.wav", Click, 0.7f},
    {"UI/Pop.wav", Pop, 0.7f},
    {"UI/ChestOpen.wav", [] { return Arpeggio(kLevelUpNotes, 4, 0.1f); }, 0.7f},
    // The meta screens' own cues (the others share the clips above and below): a chest shaking
    // to be opened, a unit of energy leaving.
    {"UI/ChestRumble.wav", Rumble, 0.7f},
    {"UI/EnergyLose.wav", [] { return Tone(0.18f, 900, 250); }, 0.6f},
    {"Camera/Whoosh.wav", [] { return Whoosh(0.4f, 3); }, 0.6f},
    {"Camera/IslandTransport.wav", [] { return Whoosh(0.5f, 4); }, 0.6f},
    // Steps by ground kind, and the walking loop.
    {"Steps/Grass.wav", [] { return Step(41, 3000, 90); }, 0.6f},
    {"Steps/Wood.wav", [] { return Step(42, 1200, 220); }, 0.6f},
    {"Steps/Rock.wav", [] { return Step(43, 5000, 160); }, 0.6f},
    {"Pawn/WalkLoop.wav", WalkLoop, 0.5f},
    // Pawn voices and actions.
    {"Pawn/Air.wav", [] { return Voice(0.35f, 320, 520, 5); }, 0.6f},
    {"Pawn/FallStart.wav", [] { return Voice(0.4f, 500, 200, 4); }, 0.6f},
    {"Pawn/FallDown.wav", [] { return Voice(0.35f, 420, 160, 5); }, 0.6f},
    {"Pawn/Land.wav", [] { return Thud(0.15f, 120, 51); }, 0.7f},
    {"Pawn/FailLand.wav", [] { return Thud(0.25f, 80, 52); }, 0.8f},
    {"Pawn/Tap.wav", Pop, 0.6f},
    {"Pawn/TapExplode.wav", [] { return Thud(0.3f, 70, 53); }, 0.8f},
    {"Pawn/ScreamScared.wav", [] { return Voice(0.4f, 700, 900, 3); }, 0.6f},
    {"Pawn/Idle.wav", [] { return Voice(0.25f, 220, 260, 8); }, 0.5f},
    {"Pawn/Attack.wav", [] { return Voice(0.2f, 260, 180, 10); }, 0.6f},
    {"Pawn/Jump.wav", [] { return Voice(0.15f, 250, 450, 12); }, 0.6f},
    {"Pawn/Defend.wav", [] { return Voice(0.2f, 200, 200, 10); }, 0.6f},
    {"Pawn/Power.wav", [] { return Chime(660, 0.35f); }, 0.6f},
    {"Pawn/SpellIdle.wav", [] { return Chime(440, 0.4f); }, 0.5f},
    {"Pawn/Push.wav", [] { return Voice(0.2f, 180, 240, 10); }, 0.6f},
    {"Pawn/Dunno.wav", [] { return Voice(0.3f, 300, 220, 6); }, 0.5f},
    {"Pawn/IdleCollection.wav", [] { return Voice(0.3f, 260, 330, 6); }, 0.5f},
    {"Pawn/Hit.wav", [] { return Thud(0.12f, 150, 54); }, 0.7f},
    {"Pawn/HitVoice.wav", [] { return Voice(0.2f, 400, 250, 10); }, 0.6f},
    {"Pawn/LevelUp.wav", [] { return Arpeggio(kLevelUpNotes, 4, 0.08f); }, 0.6f},
    {"Pawn/CelebratePuzzleStep.wav", [] { return Voice(0.35f, 330, 500, 4); }, 0.6f},
    {"Pawn/StartWalkReact.wav", [] { return Voice(0.2f, 280, 380, 8); }, 0.6f},
    {"Pawn/GrabPlanks.wav", [] { return Thud(0.15f, 240, 55); }, 0.6f},
    {"Pawn/ShieldHit.wav", ShieldHit, 0.7f},
    {"Pawn/ShieldBreak.wav", ShieldBreak, 0.8f},
    {"Pawn/SpellBurst.wav", SpellBurst, 0.6f},
    {"Pawn/Death.wav", [] { return Voice(0.45f, 380, 120, 4); }, 0.6f},
    {"Pawn/DeathBurn.wav", [] { return Noise(0.4f, 56, 3000, 800); }, 0.5f},
    {"Pawn/DeathWater.wav", Splash, 0.6f},
    // Hazards and props.
    {"Hazards/Rolling.wav", [] { return Thud(0.2f, 90, 61); }, 0.6f},
    {"Hazards/FallImpact.wav", [] { return Thud(0.35f, 55, 62); }, 0.9f},
    {"Hazards/PushScrape.wav", [] { return Noise(0.3f, 63, 900, 700); }, 0.5f},
    {"Hazards/Swing.wav", [] { return Whoosh(0.3f, 64); }, 0.6f},
    {"Hazards/Splash.wav", Splash, 0.7f},
    {"Hazards/PlankOut.wav", [] { return Noise(0.2f, 65, 2500, 500); }, 0.5f},
    {"Hazards/HourglassTick.wav", [] { return Ticks(3000, 0.12f); }, 0.5f},
    {"Hazards/HourglassMove.wav", [] { return Noise(0.35f, 66, 6000, 4000); }, 0.3f},
    {"Hazards/GreenArrow.wav", [] { return Chime(880, 0.25f); }, 0.5f},
    {"Hazards/Spookball.wav", [] { return Tone(0.4f, 300, 150); }, 0.5f},
    {"Hazards/Thunder.wav", Thunder, 0.9f},
    {"Hazards/Explosion.wav", Blast, 0.9f},
    {"Hazards/BomberReaction.wav", [] { return Voice(0.25f, 350, 600, 6); }, 0.6f},
    // Level objects.
    {"Hazards/SharkChomp.wav", [] { return Thud(0.15f, 200, 81); }, 0.8f},
    {"Hazards/SharkDie.wav", [] { return Voice(0.3f, 220, 90, 6); }, 0.6f},
    {"Hazards/SharkThrow.wav", [] { return Whoosh(0.25f, 82); }, 0.6f},
    {"Hazards/SpookAttack.wav", [] { return Voice(0.3f, 180, 700, 5); }, 0.6f},
    {"Hazards/SpookIdle.wav", [] { return Tone(0.4f, 260, 200); }, 0.4f},
    {"Hazards/FenceRotate.wav", [] { return Noise(0.3f, 83, 700, 1400); }, 0.5f},
    {"Hazards/PortalEnter.wav", [] { return Tone(0.25f, 300, 1200); }, 0.5f},
    {"Hazards/TrapProgress.wav", [] { return Chime(700, 0.2f); }, 0.5f},
    {"Hazards/TrapRayShot.wav", [] { return Tone(0.2f, 1600, 200); }, 0.6f},
    {"Hazards/TrapCloseDoor.wav", [] { return Thud(0.2f, 90, 84); }, 0.8f},
    {"Hazards/BushRustle.wav", [] { return Noise(0.2f, 86, 5000, 2000); }, 0.4f},
    {"Hazards/FogClear.wav", [] { return Whoosh(0.4f, 87); }, 0.5f},
    {"UI/PuzzleUp.wav", [] { return Chime(880, 0.2f); }, 0.6f},
    {"UI/PuzzleDown.wav", [] { return Chime(440, 0.2f); }, 0.6f},
    {"Goal/PoolJump.wav", [] { return Voice(0.2f, 400, 700, 8); }, 0.6f},
    {"Goal/PoolTonal.wav", [] { return Arpeggio(kIntroNotes, 4, 0.07f); }, 0.6f},
};

}  // namespace

// Builds, levels, encodes and writes one sound at a time. Returns 0 when all are written, 2 for a
// wrong argument count and 1 at the first file that can't be written; files finished before that
// stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zb-soundgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (const Sound& sound : kSounds) {
        Signal s = sound.make();
        // Must come before encoding: generators only balance their layers against each other, and
        // a sum can pass 1, as a Chime's 1 plus 0.3 may. Scaling to a peak below 1 keeps the
        // samples in range for 16 bits.
        Normalize(s, sound.peak);
        std::unique_ptr<engine::AudioClip> clip =
            engine::AudioClip::Create(sound.file, static_cast<int>(s.size()), 1, kRate);
        // With one channel, the sample count is also the frame count given to Create.
        clip->SetData(s.data(), s.size());
        const std::vector<uint8_t> bytes = clip->EncodeWav16();
        const std::filesystem::path file = dir / sound.file;
        std::error_code ec;
        // The error_code overload reports failure without throwing. ec isn't read, because a
        // folder that couldn't be made shows up as a failed write below.
        std::filesystem::create_directories(file.parent_path(), ec);
        // Binary mode stops Windows from expanding newline bytes inside the sample data. An
        // existing file is replaced.
        std::ofstream out(file, std::ios::binary);
        // Covers a failed open too: the stream is then already in a failed state and write leaves
        // it so.
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "zb-soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
