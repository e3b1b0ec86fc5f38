/*
 * Turns the text of a recipe into a Recipe of voices and global settings. parseRecipe feeds the
 * text line by line to parseLine, which sets a global value or builds one voice from its key=value
 * words through setVoiceKey. The helpers below it convert single values and throw ParseError when
 * one is wrong. parseRecipe catches that, adds the recipe name and line number, and leaves the
 * caller's recipe untouched.
 */
#include "Recipe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tools {

namespace {

// Carries only the reason; the place is added where it is caught.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole text must be one finite number. The test for empty text is needed because strtod then
// stops at the terminator, just as it does after a good number. The finite test turns away "inf",
// "nan" and values too large for a double.
double number(const std::string& key, const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) {
        throw ParseError("'" + key + "' wants a number, got '" + text + "'");
    }
    return value;
}

// Zero is accepted; only values below it are refused.
double positive(const std::string& key, const std::string& text) {
    const double value = number(key, text);
    if (value < 0)
        throw ParseError("'" + key + "' must not be negative");
    return value;
}

std::vector<double> curve(const std::string& key, const std::string& text) {
    std::vector<double> points;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        // noteFrequency gives 0 for anything that is not a note, and the part is then read as a
        // number. An empty part between two commas fails there.
        const double value = noteFrequency(part) > 0 ? noteFrequency(part) : number(key, part);
        if (value <= 0)
            throw ParseError("'" + key + "' points must be above zero");
        points.push_back(value);
    }
    if (points.empty())
        throw ParseError("'" + key + "' is empty");
    return points;
}

// Splits "key=value" words; a value may be quoted to hold blanks.
std::vector<std::pair<std::string, std::string>> words(const std::string& rest) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i])))
            ++i;
        // A "#" starts a comment only where a new word would begin, so the sharp in freq=F#3 stays
        // part of the value.
        if (i >= rest.size() || rest[i] == '#')
            break;
        const std::size_t eq = rest.find('=', i);
        const std::size_t blank = rest.find_first_of(" \t", i);
        // The next "=" may belong to a later word. A blank in front of it shows that the current
        // word has none.
        if (eq == std::string::npos || (blank != std::string::npos && blank < eq)) {
            throw ParseError("expected key=value at '" + rest.substr(i, blank - i) + "'");
        }
        std::string key = rest.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        // A quoted value runs to the next quote and may hold blanks and "#". There is no way to
        // escape a quote inside it.
        if (i < rest.size() && rest[i] == '"') {
            const std::size_t close = rest.find('"', i + 1);
            if (close == std::string::npos)
                throw ParseError("unclosed quote after '" + key + "'");
            value = rest.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t stop = rest.find_first_of(" \t", i);
            value = rest.substr(i, stop == std::string::npos ? std::string::npos : stop - i);
            i = stop == std::string::npos ? rest.size() : stop;
        }
        // Repeated keys are kept in the order written, so the last one wins when they are applied.
        out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

// Names must match exactly, in lower case. "noise" here is a wave for pitched voices and not the
// noise command.
Wave waveNamed(const std::string& name) {
    static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},
                                                   {"triangle", Wave::Triangle},
                                                   {"square", Wave::Square},
                                                   {"saw", Wave::Saw},
                                                   {"noise", Wave::Noise}};
    const auto it = waves.find(name);
    if (it == waves.end())
        throw ParseError("unknown wave '" + name + "'");
    return it->second;
}

NoiseColor colorNamed(const std::string& name) {
    static const std::map<std::string, NoiseColor> colors{{"white", NoiseColor::White},
                                                          {"pink", NoiseColor::Pink},
                                                          {"brown", NoiseColor::Brown},
                                                          {"crackle", NoiseColor::Crackle}};
    const auto it = colors.find(name);
    if (it == colors.end())
        throw ParseError("unknown noise colour '" + name + "'");
    return it->second;
}

// "C5/1 E5+G5/2 -/1": note or chord, slash, beats; "-" is a rest.
std::vector<Note> melody(const std::string& text) {
    // For "C5/1 E5+G5/2 -/1" this stores a note at beat 0 lasting 1 and a chord at beat 1 lasting
    // 2. The rest moves beat from 3 to 4 and stores nothing.
    std::vector<Note> notes;
    std::stringstream in(text);
    std::string token;
    double beat = 0.0;
    while (in >> token) {
        const std::size_t slash = token.find('/');
        const std::string pitch = token.substr(0, slash);
        // Without a slash the token lasts one beat. Rests pass the same length check as notes.
        const double beats = slash == std::string::npos ? 1.0 : number("seq", token.substr(slash + 1));
        if (beats <= 0)
            throw ParseError("note '" + token + "' has no length");
        if (pitch != "-") {
            Note note;
            note.beat = beat;
            note.beats = beats;
            std::stringstream chord(pitch);
            std::string name;
            // The pitches of a chord share one Note, and one bad name rejects the whole melody.
            while (std::getline(chord, name, '+')) {
                const double f = noteFrequency(name);
                if (f <= 0)
                    throw ParseError("'" + name + "' is not a note");
                note.freqs.push_back(f);
            }
            notes.push_back(std::move(note));
        }
        beat += beats;
    }
    if (notes.empty())
        throw ParseError("the melody has no notes");
    return notes;
}

// Applies one key to a voice. v.kind must already be set, because many keys are valid for some
// kinds only; a key of the wrong kind falls through to the last branch and is reported as unknown.
void setVoiceKey(Voice& v, const std::string& key, const std::string& value) {
    if (key == "at")
        v.at = positive(key, value);
    else if (key == "dur")
        v.dur = positive(key, value);
    else if (key == "amp")
        v.amp = positive(key, value);
    else if (key == "attack")
        v.attack = positive(key, value);
    else if (key == "decay")
        v.decay = positive(key, value);
    else if (key == "sustain")
        v.sustain = positive(key, value);
    else if (key == "release")
        v.release = positive(key, value);
    else if (key == "repeat") {
        // The cast drops the fraction before the range is checked, so 2.9 becomes 2 and 0.5
        // becomes 0 and is refused.
        v.repeat = static_cast<int>(number(key, value));
        if (v.repeat < 1 || v.repeat > 10000)
            throw ParseError("'repeat' must be 1..10000");
    } else if (key == "every")
        v.every = positive(key, value);
    else if (key == "vary")
        v.vary = positive(key, value);
    else if (key == "wave" && v.kind != Voice::Kind::Noise)
        v.wave = waveNamed(value);
    else if (key == "freq" && v.kind == Voice::Kind::Tone)
        v.freq = curve(key, value);
    else if (key == "glide" && v.kind == Voice::Kind::Tone)
        v.glide = positive(key, value);
    else if (key == "vibrato" && v.kind != Voice::Kind::Noise)
        v.vibrato = positive(key, value);
    else if (key == "vibdepth" && v.kind != Voice::Kind::Noise)
        v.vibratoDepth = positive(key, value);
    else if (key == "tremolo")
        v.tremolo = positive(key, value);
    else if (key == "tremdepth")
        v.tremoloDepth = positive(key, value);
    else if (key == "fm" && v.kind != Voice::Kind::Noise)
        v.fmRatio = positive(key, value);
    else if (key == "fmindex" && v.kind != Voice::Kind::Noise)
        v.fmIndex = positive(key, value);
    else if (key == "color" && v.kind == Voice::Kind::Noise)
        v.color = colorNamed(value);
    else if (key == "density" && v.kind == Voice::Kind::Noise)
        v.density = positive(key, value);
    else if (key == "lowpass")
        v.lowpass = curve(key, value);
    else if (key == "highpass")
        v.highpass = positive(key, value);
    else if (key == "q") {
        // Has to stay above zero, since the filter design divides by it.
        v.resonance = number(key, value);
        if (v.resonance < 0.1 || v.resonance > 20)
            throw ParseError("'q' must be 0.1..20");
    } else if (key == "bpm" && v.kind == Voice::Kind::Notes) {
        // Zero is refused as well, because the synth divides 60 by this to get the seconds in a
        // beat.
        v.bpm = number(key, value);
        if (v.bpm <= 0)
            throw ParseError("'bpm' must be above zero");
    } else if (key == "gate" && v.kind == Voice::Kind::Notes)
        v.gate = positive(key, value);
    else if (key == "seq" && v.kind == Voice::Kind::Notes)
        v.notes = melody(value);
    else
        throw ParseError("unknown key '" + key + "'");
}

// Handles one statement. Leading blanks are skipped, and a blank line or a comment changes
// nothing. Errors leave as ParseError without a line number.
void parseLine(const std::string& line, int lineNumber, Recipe& recipe) {
    std::stringstream in(line);
    std::string command;
    in >> command;
    if (command.empty() || command[0] == '#')
        return;
    std::string rest;
    std::getline(in, rest);
    if (command == "rate" || command == "length" || command == "gain") {
        std::stringstream args(rest);
        std::string text, extra;
        args >> text;
        // A second word is allowed only as the start of a comment. With no word at all, text stays
        // empty and the number check fails.
        if (args >> extra && extra[0] != '#')
            throw ParseError(command + " takes one number");
        // No negative length can be written, so leaving the statement out is what selects a length
        // taken from the voices.
        const double value = positive(command, text);
        if (command == "rate") {
            if (value != 44100 && value != 22050)
                throw ParseError("rate must be 44100 or 22050");
            recipe.rate = static_cast<int>(value);
        } else {
            (command == "length" ? recipe.length : recipe.gain) = value;
        }
    } else if (command == "echo") {
        // Only the keys named are changed, so a second echo line can set one and keep the other.
        for (const auto& [key, value] : words(rest)) {
            if (key == "delay")
                recipe.echoDelay = positive(key, value);
            else if (key == "gain") {
                // At 1 or more the feedback would not die away, and render divides by the
                // logarithm of this value to find how long the echo rings.
                recipe.echoGain = positive(key, value);
                if (recipe.echoGain >= 1)
                    throw ParseError("echo gain must stay below 1");
            } else
                throw ParseError("unknown key '" + key + "' for echo");
        }
    } else if (command == "tone" || command == "noise" || command == "notes") {
        Voice voice;
        voice.kind = command == "tone"    ? Voice::Kind::Tone
                     : command == "noise" ? Voice::Kind::Noise
                                          : Voice::Kind::Notes;
        // The synth seeds its random numbers from this, so moving a voice to another line changes
        // its noise and its variation.
        voice.line = lineNumber;
        for (const auto& [key, value] : words(rest)) {
            // Adds the command to the reason, as in "'q' must be 0.1..20 for tone". Errors from
            // words() arise outside this try and keep their own text.
            try {
                setVoiceKey(voice, key, value);
            } catch (const ParseError& e) {
                throw ParseError(std::string(e.what()) + " for " + command);
            }
        }
        // Catches a missing seq; one that is empty or holds only rests has already failed in
        // melody().
        if (voice.kind == Voice::Kind::Notes && voice.notes.empty()) {
            throw ParseError("notes needs a seq");
        }
        recipe.voices.push_back(std::move(voice));
    } else {
        throw ParseError("unknown command '" + command + "'");
    }
}

} // namespace

// Accepts a letter in either case, an optional "#" or "b" and a single octave digit. Bb5 is 11 - 1
// = 10 semitones above its C, which is 12 + 10 - 9 = 13 above A4, or about 932.33 Hz.
double noteFrequency(const std::string& name) {
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2)
        return 0.0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        return 0.0;
    int semitone = steps[letter - 'A'];
    std::size_t i = 1;
    // There are at least two characters, so this index is valid. Cb4 takes the count to -1, which
    // correctly lands on B3.
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // The digit must be the last character. The length is tested first, so "A#" is refused before
    // anything past its end is read.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        return 0.0;
    const int octave = name[i] - '0';
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

bool parseRecipe(const std::string& text, const std::string& name, Recipe& out, std::string& error) {
    Recipe recipe;
    std::stringstream in(text);
    std::string line;
    int lineNumber = 0;
    try {
        while (std::getline(in, line)) {
            // Counted before parsing, so the first line is 1 and a caught error names the line
            // that threw.
            ++lineNumber;
            parseLine(line, lineNumber, recipe);
        }
    } catch (const std::exception& e) {
        error = name + ":" + std::to_string(lineNumber) + ": " + e.what();
        return false;
    }
    // This concerns the whole text, so the message has no line number.
    if (recipe.voices.empty()) {
        error = name + ": the recipe has no tone, noise or notes";
        return false;
    }
    out = std::move(recipe);
    return true;
}

} // namespace tools
