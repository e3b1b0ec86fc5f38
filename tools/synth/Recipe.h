#pragma once

#include <string>
#include <vector>

// A recipe is a text file, one statement a line, "#" starts a comment:
//
//   rate 22050                      44100 (default) or 22050
//   length 2.0                      seconds; cut or padded (default: the voices' end)
//   gain 0.8                        master level; a mix that would clip is scaled down
//   echo delay=0.3 gain=0.25        one feedback echo over the whole mix
//   tone  key=value...              a pitched voice
//   noise key=value...              a noise burst
//   notes key=value... seq="C5/1 E5+G5/2 -/1"   a melody: note or chord / beats, "-" rests
//
// Keys of every voice: at dur amp attack decay sustain release (an ADSR
// envelope inside dur), repeat every vary (copies, their spacing and a
// random spread of pitch and level), lowpass (a curve: "800,3000,500")
// highpass q, tremolo tremdepth.
// tone and notes: wave (sine triangle square saw noise), vibrato vibdepth
// (semitones), fm fmindex (a sine modulator at fm times the pitch).
// tone: freq (a curve of hertz or note names: "E5,A5,G5") and glide (the
// seconds the curve takes; the whole voice by default).
// noise: color (white pink brown crackle) and density (crackles a second).
// notes: bpm, gate (part of each note's beats that sounds).
namespace tools {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class NoiseColor { White, Pink, Brown, Crackle };

// One sounding note of a melody: start and length in beats, one or more
// pitches (a chord) in hertz.
struct Note {
    double beat = 0.0;
    double beats = 1.0;
    std::vector<double> freqs;
};

// One line of a recipe: a tone, a noise burst or a melody, optionally
// repeated. Curves (freq, lowpass) are lists of points spread evenly over
// the glide time and followed exponentially.
struct Voice {
    enum class Kind { Tone, Noise, Notes };
    Kind kind = Kind::Tone;
    int line = 0;

    double at = 0.0;
    double dur = 0.2;
    double amp = 0.5;
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;

    int repeat = 1;
    double every = 0.0;
    double vary = 0.0; // random spread of pitch and level between repeats

    Wave wave = Wave::Sine;
    std::vector<double> freq{440.0};
    double glide = -1.0; // seconds for the whole curve; the voice's length when negative
    double vibrato = 0.0;
    double vibratoDepth = 0.0; // semitones
    double tremolo = 0.0;
    double tremoloDepth = 0.0; // 0..1
    double fmRatio = 0.0;
    double fmIndex = 0.0;

    NoiseColor color = NoiseColor::White;
    double density = 200.0; // crackles per second

    std::vector<double> lowpass; // empty: no filter
    double highpass = 0.0;
    double resonance = 0.707;

    double bpm = 120.0;
    double gate = 0.9; // part of each beat a note sounds
    std::vector<Note> notes;
};

struct Recipe {
    int rate = 44100;
    double length = -1.0; // seconds; from the voices when negative
    double gain = 1.0;
    double echoDelay = 0.0;
    double echoGain = 0.0;
    std::vector<Voice> voices;
};

// Reads a recipe. On failure returns false with "name:line: reason" in error.
bool parseRecipe(const std::string& text, const std::string& name, Recipe& out, std::string& error);

// Frequency of a note name such as "A4" (440 Hz), "F#3" or "Bb5"; 0 when the
// name is not a note.
double noteFrequency(const std::string& name);

} // namespace tools
