/*
 * Renders a recipe to 16-bit mono samples and wraps samples in a WAV header. render works out the
 * length, lets renderVoice add each voice to one shared buffer of doubles, then applies echo,
 * gain, peak scaling and the end fades in that order. renderVoice expands repeats and melodies
 * into single sounds, and renderSounding computes each with its own oscillator, filters and
 * envelope. Random numbers are seeded from the recipe alone, so the same recipe repeats the same
 * noise.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr double kTwoPi = 6.283185307179586;

class Random {
public:
    explicit Random(std::uint64_t seed) : mState(seed) {}

    // splitmix64: tiny and the same everywhere.
    std::uint64_t next() {
        std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd. The
    // result may be 0 but stays below 1.
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double signedUnit() { return unit() * 2.0 - 1.0; }

private:
    std::uint64_t mState;
};

// Second-order filter (the well-known cookbook low and high pass).
class Biquad {
public:
    void lowpass(double cutoff, double q, double rate) { design(cutoff, q, rate, false); }
    void highpass(double cutoff, double q, double rate) { design(cutoff, q, rate, true); }

    // The past inputs and outputs are stored apart from the coefficients, so the cutoff can change
    // in the middle of a sound without resetting the filter. Before any design call it passes the
    // input through.
    double process(double x) {
        const double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
        mX2 = mX1;
        mX1 = x;
        mY2 = mY1;
        mY1 = y;
        return y;
    }

private:
    // Expects q above zero. The clamp keeps the cutoff below half the sample rate: at 44100 it
    // ends at 19845 Hz.
    void design(double cutoff, double q, double rate, bool high) {
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        const double w = kTwoPi * cutoff / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        // Every coefficient is divided by this, so process() needs no division per sample.
        const double a0 = 1.0 + alpha;
        mB1 = (high ? -(1.0 + c) : (1.0 - c)) / a0;
        mB0 = mB2 = (high ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
        mA1 = -2.0 * c / a0;
        mA2 = (1.0 - alpha) / a0;
    }

    double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    double mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};

// Value of a curve of evenly spaced points at t (0..1), exponential between points.
double curveAt(const std::vector<double>& points, double t) {
    // Needs at least one point, all above zero. For 800, 3000, 500 at t = 0.75, u is 1.5, so the
    // value is halfway from 3000 to 500 by ratio, about 1225.
    if (points.size() == 1)
        return points[0];
    const double u = std::clamp(t, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    // At t = 1 the index would be the last point, which has no successor; the limit makes it the
    // end of the last segment instead.
    const std::size_t i = std::min(static_cast<std::size_t>(u), points.size() - 2);
    return points[i] * std::pow(points[i + 1] / points[i], u - static_cast<double>(i));
}

// Gives the level t seconds into a sound of dur seconds: a straight rise to 1, a straight fall to
// sustain, then a release that ends at dur.
double envelope(const Voice& v, double t, double dur) {
    // Short voices squeeze attack and release so both still fit.
    double attack = v.attack;
    double release = v.release;
    if (attack + release > dur && attack + release > 0) {
        // With attack 0.03, release 0.09 and dur 0.06 the factor is 0.5, giving 0.015 and 0.045.
        // Decay is not shortened; the release simply fades over it.
        const double k = dur / (attack + release);
        attack *= k;
        release *= k;
    }
    double level = v.sustain;
    // A zero attack or decay never enters its branch, so neither division can be by zero.
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + v.decay) {
        level = 1.0 - (1.0 - v.sustain) * (t - attack) / v.decay;
    }
    const double left = dur - t;
    if (left < release) {
        const double k = std::max(left, 0.0) / release;
        // Multiplies the level reached so far, so a sound still decaying fades without a jump.
        // Squaring it leaves a quarter of the level halfway through.
        level *= k * k;
    }
    return level;
}

// Removes the step of a naive saw or square at each wrap of the phase.
double polyBlep(double phase, double dt) {
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double t = (phase - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One sound to render, with times in seconds. pitch and level are factors for this copy.
// renderVoice fills the fields by position, so their order matters.
struct Sounding {
    double start = 0.0;
    double dur = 0.0;
    std::vector<double> freq;
    double pitch = 1.0;
    double level = 1.0;
    std::uint64_t seed = 0;
};

void renderSounding(const Voice& v, const Sounding& s, int rate, std::vector<double>& mix) {
    const long first = std::lround(s.start * rate);
    const long count = std::lround(s.dur * rate);
    // A sound running past the buffer is cut, which happens when the recipe sets a shorter length.
    const long end = std::min<long>(first + count, static_cast<long>(mix.size()));
    if (first >= end)
        return;

    Random random(s.seed);
    Biquad low;
    Biquad high;
    // A single cutoff point is designed once here; a curve is redesigned inside the loop. The
    // cutoff follows the pitch factor, while the high pass does not and keeps its own fixed q.
    const bool sweep = v.lowpass.size() > 1;
    if (!v.lowpass.empty())
        low.lowpass(v.lowpass[0] * s.pitch, v.resonance, rate);
    if (v.highpass > 0)
        high.highpass(v.highpass, 0.707, rate);

    // This time also drives the low-pass curve. Once it has passed, the last point is held, and a
    // glide of 0 starts at that point.
    const double glide = v.glide >= 0 ? v.glide : s.dur;
    double phase = 0.0;
    double modPhase = 0.0;
    double held = random.signedUnit();
    double pink[3] = {0, 0, 0};
    double brown = 0.0;
    double crackle = 0.0;
    // The factor per sample that lets a crackle fall to 1/e in 3 ms, about 132 samples at 44100.
    const double crackleFall = std::exp(-1.0 / (0.003 * rate));

    for (long n = first; n < end; ++n) {
        const double t = static_cast<double>(n - first) / rate;
        const double along = glide > 0 ? t / glide : 1.0;
        double x = 0.0;
        if (v.kind == Voice::Kind::Noise) {
            const double white = random.signedUnit();
            switch (v.color) {
            case NoiseColor::White:
                x = white;
                break;
            case NoiseColor::Pink:
                // Sums three smoothed copies of the same white noise, each with a different
                // memory, plus a little of the raw noise.
                pink[0] = 0.99765 * pink[0] + white * 0.0990460;
                pink[1] = 0.96300 * pink[1] + white * 0.2965164;
                pink[2] = 0.57000 * pink[2] + white * 1.0526913;
                x = (pink[0] + pink[1] + pink[2] + white * 0.1848) * 0.25;
                break;
            case NoiseColor::Brown:
                // A running sum that leaks a little at each step, so it cannot drift away.
                brown = (brown + 0.02 * white) / 1.02;
                x = brown * 3.5;
                break;
            case NoiseColor::Crackle:
                // The chance per sample: 200 crackles a second at 44100 gives about 0.0045. A new
                // crackle replaces what is left of the last.
                if (random.unit() < v.density / rate)
                    crackle = 0.4 + 0.6 * random.unit();
                crackle *= crackleFall;
                x = crackle * white;
                break;
            }
        } else {
            double f = curveAt(s.freq, along) * s.pitch;
            if (v.vibrato > 0) {
                // The depth is in semitones to each side, so 12 swings an octave up and down.
                f *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibrato * t));
            }
            // At most half a cycle per sample, so one subtraction is enough to wrap the phase
            // below.
            const double dt = std::min(f / rate, 0.5);
            double p = phase;
            if (v.fmIndex > 0) {
                // The index is in radians, hence the division to get cycles. Only the copy p is
                // shifted; phase keeps running at the plain pitch. The modulator follows f, so it
                // glides along with it.
                p += v.fmIndex * std::sin(kTwoPi * modPhase) / kTwoPi;
                p -= std::floor(p);
                modPhase += v.fmRatio * f / rate;
                modPhase -= std::floor(modPhase);
            }
            switch (v.wave) {
            case Wave::Sine:
                x = std::sin(kTwoPi * p);
                break;
            case Wave::Triangle:
                x = 4.0 * std::abs(p - 0.5) - 1.0;
                break;
            case Wave::Saw:
                x = 2.0 * p - 1.0 - polyBlep(p, dt);
                break;
            case Wave::Square: {
                // A square also steps at half a cycle. Shifting the phase by a half puts that step
                // at the wrap of q, where polyBlep can smooth it.
                double q = p + 0.5;
                q -= std::floor(q);
                x = (p < 0.5 ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt);
                x *= 0.7;
                break;
            }
            case Wave::Noise:
                x = held;
                break;
            }
            phase += dt;
            if (phase >= 1.0) {
                phase -= 1.0;
                // Draws the value the noise wave holds for the next cycle, so its pitch sets how
                // often it changes.
                held = random.signedUnit();
            }
        }
        if (!v.lowpass.empty()) {
            // Redesigning costs trigonometry and a power, so it is done every 16th sample, counted
            // from the start of the sound.
            if (sweep && (n - first) % 16 == 0) {
                low.lowpass(curveAt(v.lowpass, along) * s.pitch, v.resonance, rate);
            }
            x = low.process(x);
        }
        if (v.highpass > 0)
            x = high.process(x);
        double level = v.amp * s.level * envelope(v, t, s.dur);
        if (v.tremolo > 0) {
            // Only lowers the level: a depth of 0.5 swings it between 0.5 and 1.
            level *= 1.0 - v.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * v.tremolo * t));
        }
        mix[static_cast<std::size_t>(n)] += x * level;
    }
}

// Rests are not stored, so one at the end of a melody adds no length.
double melodyBeats(const Voice& v) {
    double beats = 0.0;
    for (const Note& note : v.notes)
        beats = std::max(beats, note.beat + note.beats);
    return beats;
}

// Must use the same spacing as renderVoice, or an automatic length would cut the last copy. With
// at 0.5, dur 0.2, every 0.3 and 3 repeats it ends at 0.5 + 0.6 + 0.2 = 1.3 seconds.
double voiceEnd(const Voice& v) {
    double length = v.dur;
    if (v.kind == Voice::Kind::Notes)
        length = melodyBeats(v) * 60.0 / v.bpm;
    const double every = v.every > 0 ? v.every : length;
    return v.at + every * (v.repeat - 1) + length;
}

void renderVoice(const Voice& v, int rate, std::vector<double>& mix) {
    const double beat = 60.0 / v.bpm;
    const double melodyLength = melodyBeats(v) * beat;
    for (int r = 0; r < v.repeat; ++r) {
        const std::uint64_t seed =
            static_cast<std::uint64_t>(v.line) * 1000003ull + static_cast<std::uint64_t>(r) * 7919ull;
        // Uses a stream apart from the one that makes the sound, so the spread is not tied to its
        // first noise values.
        Random spread(seed ^ 0x5DEECE66Dull);
        // With vary 0.2 the pitch factor lies between 0.9 and 1.1 and the level between 0.9 and 1.
        // The first copy is varied too.
        const double pitch = 1.0 + v.vary * spread.signedUnit() * 0.5;
        const double level = 1.0 - v.vary * 0.5 * spread.unit();
        if (v.kind != Voice::Kind::Notes) {
            const double start = v.at + (v.every > 0 ? v.every : v.dur) * r;
            renderSounding(v, {start, v.dur, v.freq, pitch, level, seed}, rate, mix);
            continue;
        }
        const double start = v.at + (v.every > 0 ? v.every : melodyLength) * r;
        std::uint64_t noteSeed = seed;
        for (const Note& note : v.notes) {
            for (double f : note.freqs) {
                // At 120 bpm a note of 2 beats with gate 0.9 sounds for 0.9 seconds. Every pitch
                // of a chord starts together but gets its own seed.
                renderSounding(
                    v, {start + note.beat * beat, note.beats * beat * v.gate, {f}, pitch, level, ++noteSeed},
                    rate, mix);
            }
        }
    }
}

} // namespace

std::vector<std::int16_t> render(const Recipe& recipe) {
    double length = recipe.length;
    if (length < 0) {
        length = 0.0;
        for (const Voice& v : recipe.voices)
            length = std::max(length, voiceEnd(v));
        if (recipe.echoDelay > 0 && recipe.echoGain > 0) {
            // Let the echo ring down to about -40 dB.
            const double repeats = std::log(0.01) / std::log(recipe.echoGain);
            // For delay 0.3 and gain 0.25 this is about 3.3 repeats, so 1 second is added, and
            // never more than 2. A length set in the recipe gets no such tail.
            length += std::min(recipe.echoDelay * repeats, 2.0);
        }
    }
    const int rate = recipe.rate;
    std::vector<double> mix(static_cast<std::size_t>(std::lround(length * rate)), 0.0);
    for (const Voice& v : recipe.voices)
        renderVoice(v, rate, mix);

    const std::size_t delay = static_cast<std::size_t>(std::lround(recipe.echoDelay * rate));
    if (delay > 0 && recipe.echoGain > 0) {
        // Runs forward in place, so it reads samples that already hold echo. Each repeat is
        // therefore the last one times the gain. A delay of 0 samples would add each sample to
        // itself, hence the test above.
        for (std::size_t n = delay; n < mix.size(); ++n)
            mix[n] += recipe.echoGain * mix[n - delay];
    }

    double peak = 0.0;
    for (double& x : mix) {
        x *= recipe.gain;
        // Measured after the gain, so a peak of 1.4 gives a scale of 0.7.
        peak = std::max(peak, std::abs(x));
    }
    // Loud mixes are scaled down as a whole rather than clipped.
    const double scale = peak > 0.98 ? 0.98 / peak : 1.0;

    // A few milliseconds of fade at both ends keep the edges free of clicks.
    const std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(rate / 400), mix.size() / 2);
    std::vector<std::int16_t> samples(mix.size());
    for (std::size_t n = 0; n < mix.size(); ++n) {
        // The fade is 110 samples at 44100, and the first and last samples become 0. With fewer
        // than two samples fade is 0 and neither branch runs, so nothing is divided by zero.
        double x = mix[n] * scale;
        if (n < fade)
            x *= static_cast<double>(n) / fade;
        if (n >= mix.size() - fade)
            x *= static_cast<double>(mix.size() - 1 - n) / fade;
        samples[n] = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
    }
    return samples;
}

// Builds a 44-byte header followed by the samples. put writes the low byte first whatever the
// machine's byte order, as WAV requires.
std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + dataBytes);
    std::size_t at = 0;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 44 - 8 = 36 plus the data.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono and must change together with it.
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::int16_t s : samples)
        put(static_cast<std::uint16_t>(s), 2);
    return out;
}

} // namespace tools
