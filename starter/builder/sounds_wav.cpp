/*
 * Synthesises a folder of WAV files from a text table and writes the INI file that maps effect and
 * track numbers to them. BuildSounds reads the lines, ParseSoundTable checks them into a
 * SoundTable, and SynthesiseSound renders each recipe for EncodeWav to pack. The generator for a
 * recipe's kind fills a buffer of doubles at any loudness it likes, because SynthesiseSound scales
 * the result to the wanted peak afterwards. Noise and LowPass carry state from sample to sample,
 * so generators have to run through the buffer in order, and an extra noise draw changes
 * everything after it.
 */
#include "starter/builder/sounds_wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "starter/builder/text_source.h"

namespace starter {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kMaxMilliseconds = 30000;

// A fixed-seed generator: the folder comes out the same on every build.
class Noise {
public:
    // Zero is replaced because shifting and xoring zero gives zero again, and the generator would
    // be stuck there.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double Next()  // -1 .. 1
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never 0, so the result lies just inside -1 and 1; a state of 2147483648
        // gives exactly 0.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One-pole low pass; k near 0 keeps only the low rumble, 1 passes all.
class LowPass {
public:
    explicit LowPass(double k) : k_(std::clamp(k, 0.0001, 1.0)) {}
    // Moves the output a fraction k of the way to the input. With k = 0.5 and a steady input of 1
    // it goes 0.5, 0.75, 0.875.
    double operator()(double x) { return y_ += k_ * (x - y_); }

private:
    double k_;
    double y_ = 0;
};

// Reads a recipe's parameters by key. It holds only a reference, so the recipe must outlive it.
struct Params {
    const SoundRecipe& r;
    double Get(const char* key, double fallback) const
    {
        const auto it = r.params.find(key);
        // The fallback stands in for a missing key only; a value that is present but not a number
        // reads as 0.
        return it == r.params.end() ? fallback : std::strtod(it->second.c_str(), nullptr);
    }
    std::string Text(const char* key) const
    {
        const auto it = r.params.find(key);
        return it == r.params.end() ? std::string() : it->second;
    }
};

// FNV-1a hash of the file name, relying on unsigned wrap-around. Each sound thus has noise of its
// own that does not depend on the other recipes, and renaming a file changes its noise.
std::uint32_t SeedOf(const std::string& name)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Takes t in seconds but the decay in milliseconds: after ms milliseconds the level is down to
// 1/e, about 0.37. The lower bound of 1 prevents a division by zero.
double Decay(double t, double ms) { return std::exp(-t * 1000.0 / std::max(ms, 1.0)); }

// A short edge fade so no sound starts or stops with a click.
double Edges(std::size_t i, std::size_t n)
{
    // 22050 / 500 is 44 samples, about 2 ms. The shortest sound ParseSoundTable lets through, 10
    // ms or 220 samples, has room for both fades.
    const std::size_t fade = kSoundRate / 500;
    if (i < fade) return static_cast<double>(i) / fade;
    if (n - i < fade) return static_cast<double>(n - i) / fade;
    return 1.0;
}

// One shot: a noise crack and a low thump, both dying away.
double ShotAt(double t, Noise& noise, LowPass& tone, double decayMs, double thumpHz)
{
    if (t < 0) return 0;
    const double crack = tone(noise.Next()) * Decay(t, decayMs);
    // The thump outlasts the crack by half: with a decay of 40 ms it dies away over 60 ms.
    const double thump = std::sin(kTwoPi * thumpHz * t) * Decay(t, decayMs * 1.5);
    return crack + 0.6 * thump;
}

void Click(const Params& p, std::vector<double>& s)
{
    const double f = p.Get("freq", 1800);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        s[i] = std::sin(kTwoPi * f * t) * Decay(t, p.Get("decay", 6));
    }
}

void Shots(const Params& p, std::vector<double>& s, Noise& noise)
{
    const int rounds = std::max(1, static_cast<int>(p.Get("rounds", 1)));
    const double gap = p.Get("gap", 90) / 1000.0;
    LowPass tone(p.Get("tone", 0.5));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        // Picks the round that t falls in, and holds the last one so that it can ring out. With
        // three rounds 0.09 s apart, t = 0.2 gives k = 2, which is 0.02 s into the third round.
        const int k = std::min(rounds - 1, static_cast<int>(t / gap));
        s[i] = ShotAt(t - k * gap, noise, tone, p.Get("decay", 40), p.Get("thump", 120));
    }
}

void Explosion(const Params& p, std::vector<double>& s, Noise& noise)
{
    LowPass body(p.Get("tone", 0.05)), crack(0.6);
    const double decay = p.Get("decay", 400);
    const double f0 = p.Get("freq", 60);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        // Rises from 0 to full level within 4 ms, before the three decaying layers take over.
        const double attack = std::min(1.0, t / 0.004);
        // The pitch slides from f0 down to half of it over the first half second, 60 to 30 Hz by
        // default. Summing the phase step by step keeps the wave unbroken while the frequency
        // moves.
        phase += kTwoPi * f0 * (1.0 - 0.5 * std::min(1.0, t * 2)) / kSoundRate;
        s[i] = attack * (3.0 * body(noise.Next()) * Decay(t, decay) + 0.5 * std::sin(phase) * Decay(t, decay * 0.8) +
                         0.4 * crack(noise.Next()) * Decay(t, 30));
    }
}

// A running engine: a buzzing fundamental with its harmonics, a wobble of
// the revs, rumble, and for tracks the clatter of the links.
void Engine(const Params& p, std::vector<double>& s, Noise& noise)
{
    const double f = p.Get("freq", 40), wobble = p.Get("wobble", 0.04), clatter = p.Get("clatter", 0);
    LowPass rumble(p.Get("tone", 0.08)), ticks(0.5);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        // The revs swing 1.3 times a second; the default wobble of 0.04 moves 40 Hz between 38.4
        // and 41.6.
        phase += kTwoPi * f * (1.0 + wobble * std::sin(kTwoPi * 1.3 * t)) / kSoundRate;
        double v = 0;
        // Harmonic h has a level of 1/h, the first six terms of a sawtooth wave, which gives the
        // buzz.
        for (int h = 1; h <= 6; ++h) v += std::sin(h * phase) / h;
        v = 0.6 * v + 1.5 * rumble(noise.Next());
        if (clatter > 0) {
            // Clatter is the number of ticks per second; beat runs from 0 to 1 between two ticks,
            // and the burst of noise is loudest at 0.
            const double beat = std::fmod(t * clatter, 1.0);
            v += 0.8 * ticks(noise.Next()) * std::exp(-beat * 25);
        }
        // Fades in over 0.15 s and out over the last 0.25 s. Since i stays below s.size(), the
        // unsigned subtraction cannot wrap.
        const double swell = std::min(1.0, t / 0.15) * std::min(1.0, (static_cast<double>(s.size() - i) / kSoundRate) / 0.25);
        s[i] = v * swell;
    }
}

void Jet(const Params& p, std::vector<double>& s, Noise& noise)
{
    LowPass low(0.05), air(p.Get("tone", 0.4));
    const double f = p.Get("freq", 900);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        const double n = noise.Next();
        // Both filters get the same noise sample, so the difference takes the rumble out and
        // leaves a band of hiss. Two separate draws would not cancel.
        const double hiss = air(n) - low(n);
        const double x = t / std::max(1e-3, static_cast<double>(s.size()) / kSoundRate);
        const double swell = std::sin(std::numbers::pi * x);  // passes over and away
        s[i] = swell * (1.5 * hiss + 0.15 * std::sin(kTwoPi * f * (1.0 - 0.1 * x) * t));
    }
}

void Rotor(const Params& p, std::vector<double>& s, Noise& noise)
{
    const double rate = p.Get("rate", 18), hum = p.Get("freq", 90);
    LowPass chop(p.Get("tone", 0.15));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        // Position within the current blade beat, from 0 to 1. At the default rate of 18 a new
        // chop starts about every 56 ms.
        const double beat = std::fmod(t * rate, 1.0);
        const double swell = std::min(1.0, t / 0.2) * std::min(1.0, (static_cast<double>(s.size() - i) / kSoundRate) / 0.3);
        s[i] = swell * (2.0 * chop(noise.Next()) * std::exp(-beat * 6) + 0.3 * std::sin(kTwoPi * hum * t));
    }
}

// Footfalls or hooves: soft thumps in a repeating pattern of gaps (ms).
void Steps(const Params& p, std::vector<double>& s, Noise& noise)
{
    std::vector<double> gaps;
    std::istringstream in(p.Text("pattern").empty() ? std::string("300") : p.Text("pattern"));
    // The floor of 20 ms is far longer than one sample, so the loop below never has to start two
    // steps at once. A missing pattern becomes "300", which leaves at least one gap for the
    // modulo.
    for (std::string g; std::getline(in, g, ',');) gaps.push_back(std::max(20.0, std::strtod(g.c_str(), nullptr)));
    LowPass tone(p.Get("tone", 0.1));
    double next = 0.02, last = -1;
    std::size_t k = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        // Starts the next step and works out the one after it. The pattern "120,380" puts steps at
        // 0.02, 0.14, 0.52 and 0.64 s.
        if (t >= next) {
            last = next;
            next += gaps[k++ % gaps.size()] / 1000.0;
        }
        const double v = tone(noise.Next());
        // A negative last means that no step has fallen yet, so the sound stays silent for its
        // first 20 ms.
        s[i] = last < 0 ? 0 : 3.0 * v * Decay(t - last, p.Get("decay", 30));
    }
}

// Metal on metal: inharmonic partials ringing out.
void Clank(const Params& p, std::vector<double>& s)
{
    const double f = p.Get("freq", 420);
    const double partials[] = {1.0, 2.76, 5.40, 8.93};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        double v = 0;
        // Higher partials are weaker and die sooner: with a decay of 120 ms the four last 120, 60,
        // 40 and 30 ms, at levels of 1, 1/2, 1/3 and 1/4.
        for (int k = 0; k < 4; ++k) v += std::sin(kTwoPi * f * partials[k] * t) * Decay(t, p.Get("decay", 120) / (k + 1)) / (k + 1);
        s[i] = v;
    }
}

// A falling whine with wind under it (an aircraft going down).
void Sweep(const Params& p, std::vector<double>& s, Noise& noise)
{
    const double f0 = p.Get("freq", 1200), f1 = p.Get("to", 300);
    LowPass wind(0.2);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(s.size());
        // The frequency moves in a straight line from f0 to f1, by default through 750 Hz at the
        // halfway point. The phase is summed so that the slide has no jumps.
        phase += kTwoPi * (f0 + (f1 - f0) * x) / kSoundRate;
        s[i] = (0.5 * std::sin(phase) + wind(noise.Next())) * std::min(1.0, x * 8);
    }
}

// Splits a comma-separated list of note numbers. A "-" becomes -1, which Music treats as a rest,
// and empty text gives no notes, which silences that line.
std::vector<int> Notes(const std::string& text)
{
    std::vector<int> notes;
    std::istringstream in(text);
    for (std::string n; std::getline(in, n, ',');) notes.push_back(n == "-" ? -1 : std::atoi(n.c_str()));
    return notes;
}

// Equal temperament around note 69 at 440 Hz; twelve steps double the frequency, so 81 gives 880.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A looping tune: a melody over a bass line, one note a beat, with a snare
// on the off-beats; the phrase repeats to fill the length.
void Music(const Params& p, std::vector<double>& s, Noise& noise)
{
    const std::vector<int> melody = Notes(p.Text("melody")), bass = Notes(p.Text("bass"));
    // Seconds per beat: a tempo of 110 gives about 0.545. The floor of 30 limits a beat to 2 s and
    // rules out a division by zero.
    const double beat = 60.0 / std::max(30.0, p.Get("tempo", 110));
    LowPass snareTone(0.4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        const auto b = static_cast<std::size_t>(t / beat);
        const double inBeat = t - static_cast<double>(b) * beat;
        double v = 0;
        // Melody and bass wrap round separately, so a bass of four notes repeats twice under a
        // melody of eight.
        if (!melody.empty() && melody[b % melody.size()] >= 0) {
            const double f = NoteHz(melody[b % melody.size()]);
            // The note rises over 10 ms from zero, which hides the jump in the wave where the
            // pitch changes. beat * 600 is 60% of the beat in milliseconds; the bass uses 90% and
            // rings longer.
            const double env = std::min(1.0, inBeat / 0.01) * Decay(inBeat, beat * 600);
            v += 0.5 * env * (std::sin(kTwoPi * f * t) + 0.3 * std::sin(2 * kTwoPi * f * t));
        }
        if (!bass.empty() && bass[b % bass.size()] >= 0) {
            const double f = NoteHz(bass[b % bass.size()]);
            const double env = std::min(1.0, inBeat / 0.01) * Decay(inBeat, beat * 900);
            // Keeping only the sign of the sine makes a square wave, which sounds harsher than the
            // melody.
            v += 0.4 * env * (std::sin(kTwoPi * f * t) > 0 ? 1.0 : -1.0) * 0.5;
        }
        const double half = std::fmod(inBeat, beat) - beat / 2;
        // The snare falls halfway through every second beat, counted from 0: beats 1, 3, 5 and so
        // on.
        if (b % 2 == 1 && half >= 0) v += 0.3 * snareTone(noise.Next()) * Decay(half, 40);
        s[i] = v;
    }
}

bool ParseParams(std::istringstream& in, SoundRecipe& r, std::string& error)
{
    for (std::string word; in >> word;) {
        // Splits at the first "=", so a value may contain more of them but no spaces. "key=" is
        // accepted with an empty value, and a repeated key keeps the last one.
        const auto eq = word.find('=');
        if (eq == std::string::npos || eq == 0) return error = "sounds.txt: bad parameter " + word + " of " + r.file, false;
        r.params[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return true;
}

bool ParseNumbers(std::istringstream& in, const std::string& file, int limit, std::map<int, std::string>& to,
                  std::string& error)
{
    int count = 0;
    for (std::string word; in >> word; ++count) {
        char* end = nullptr;
        const long n = std::strtol(word.c_str(), &end, 10);
        // The whole word must be a number from 0 to limit - 1, so "12x" fails. A number too big
        // for long comes back as its largest value or its smallest, and fails the range check too.
        if (*end != '\0' || n < 0 || n >= limit) return error = "sounds.txt: bad number " + word + " for " + file, false;
        // A number can name only one file, though a file may have several numbers. Effects and
        // tracks are kept in separate maps and may share numbers.
        if (to.count(static_cast<int>(n))) return error = "sounds.txt: number " + word + " named twice", false;
        to[static_cast<int>(n)] = file;
    }
    if (count == 0) return error = "sounds.txt: no number for " + file, false;
    return true;
}

// SOUNDS.INI names files inside the sounds folder: a plain name, no path.
bool IsPlainWavName(const std::string& name)
{
    // Five characters are the least that leave a name before ".wav", and testing the length first
    // keeps the substr in range. The ending must be in lower case.
    if (name.size() < 5 || name.size() > 64 || name.substr(name.size() - 4) != ".wav") return false;
    // With no slash, backslash or colon allowed, the name cannot lead out of the sounds folder
    // when BuildSounds appends it.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    }) && name[0] != '.';
}

} // namespace

bool ParseSoundTable(const std::vector<std::string>& lines, SoundTable& out, std::string& error)
{
    out = SoundTable{};
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string what, file;
        in >> what >> file;
        if (file.empty()) return error = "sounds.txt: bad line: " + line, false;
        if (what == "wav") {
            if (!IsPlainWavName(file)) return error = "sounds.txt: not a plain .wav name: " + file, false;
            SoundRecipe r;
            r.file = file;
            in >> r.kind >> r.milliseconds;
            if (!in || r.milliseconds < 10 || r.milliseconds > kMaxMilliseconds)
                return error = "sounds.txt: bad line: " + line, false;
            if (!ParseParams(in, r, error)) return false;
            out.recipes.push_back(std::move(r));
            continue;
        }
        // A number line refers to a recipe, so the "wav" line has to come before the "effect" and
        // "track" lines that use its file.
        const auto known = std::find_if(out.recipes.begin(), out.recipes.end(),
                                        [&](const SoundRecipe& r) { return r.file == file; });
        if (known == out.recipes.end()) return error = "sounds.txt: " + file + " has no recipe above it", false;
        if (what == "effect") {
            if (!ParseNumbers(in, file, 256, out.effects, error)) return false;
        } else if (what == "track") {
            if (!ParseNumbers(in, file, 10, out.tracks, error)) return false;
        } else {
            return error = "sounds.txt: bad line: " + line, false;
        }
    }
    return true;
}

bool SynthesiseSound(const SoundRecipe& recipe, std::vector<std::int16_t>& samples, std::string& error)
{
    // Multiplies before dividing to keep precision: 500 ms give 11025 samples.
    std::vector<double> s(static_cast<std::size_t>(recipe.milliseconds) * kSoundRate / 1000, 0.0);
    const Params p{recipe};
    Noise noise(SeedOf(recipe.file));
    const std::string& k = recipe.kind;
    if (k == "click") Click(p, s);
    else if (k == "shot") Shots(p, s, noise);
    else if (k == "explosion") Explosion(p, s, noise);
    else if (k == "engine") Engine(p, s, noise);
    else if (k == "jet") Jet(p, s, noise);
    else if (k == "rotor") Rotor(p, s, noise);
    else if (k == "steps") Steps(p, s, noise);
    else if (k == "clank") Clank(p, s);
    else if (k == "sweep") Sweep(p, s, noise);
    else if (k == "music") Music(p, s, noise);
    else return error = "sounds.txt: unknown recipe " + k + " for " + recipe.file, false;

    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // Scales the loudest sample to level times full scale, so 0.8 peaks near 26214. A buffer of
    // pure silence gets a gain of 0 instead of a division by zero.
    const double gain = peak > 0 ? p.Get("level", 0.8) * 32767.0 / peak : 0.0;
    samples.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(s[i] * gain * Edges(i, s.size())), -32767L, 32767L));
    return true;
}

// Writes the usual 44-byte header and then the samples, byte by byte with the low byte first, so
// the result does not depend on the host's byte order.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> f;
    f.reserve(44 + samples.size() * 2);
    const auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    const auto u16 = [&](std::uint16_t v) { f.push_back(static_cast<std::uint8_t>(v)); f.push_back(static_cast<std::uint8_t>(v >> 8)); };
    const auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(t[i])); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own tag and size field: 220 samples are 440 bytes of data, a
    // size of 476 and a file of 484 bytes.
    tag("RIFF"); u32(36 + bytes); tag("WAVE");
    // A 16-byte format chunk: PCM, one channel, the sample rate, the bytes per second, 2 bytes per
    // sample frame and 16 bits per sample.
    tag("fmt "); u32(16); u16(1); u16(1); u32(kSoundRate); u32(kSoundRate * 2); u16(2); u16(16);
    tag("data"); u32(bytes);
    for (std::int16_t v : samples) u16(static_cast<std::uint16_t>(v));
    return f;
}

std::string SoundsIniText(const SoundTable& table)
{
    std::string text = "[soundeffects]\r\n";
    char key[16];
    for (const auto& [n, file] : table.effects) {
        // Zero-padded keys, such as sound007 and track03. The number limits in ParseSoundTable
        // keep them well within the buffer.
        std::snprintf(key, sizeof key, "sound%3.3d", n);
        text += std::string(key) + "=" + file + "\r\n";
    }
    text += "\r\n[soundtracks]\r\n";
    for (const auto& [n, file] : table.tracks) {
        std::snprintf(key, sizeof key, "track%2.2d", n);
        text += std::string(key) + "=" + file + "\r\n";
    }
    return text;
}

bool BuildSounds(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadSourceLines(contentDir + "/sounds.txt", lines, error)) return false;
    SoundTable table;
    // The whole table is checked before the first file is written, but an unknown kind only shows
    // up when its recipe is synthesised, after earlier sounds are out.
    if (!ParseSoundTable(lines, table, error)) return false;
    const std::string folder = outDir + "/game data/sounds/";
    for (const SoundRecipe& r : table.recipes) {
        std::vector<std::int16_t> samples;
        if (!SynthesiseSound(r, samples, error)) return false;
        if (!WriteGameFile(folder + r.file, EncodeWav(samples), error)) return false;
    }
    // Written last, so a run that fails on a sound does not get as far as the index.
    return WriteGameFile(folder + "SOUNDS.INI", SoundsIniText(table), error);
}

} // namespace starter
