/*
 * Turns a compact text notation into timed notes and writes them as a Standard MIDI File.
 * ParseNotes reads melody and drum lines token by token, Accompany expands per-bar chord symbols
 * into a chosen pattern, and Append and Repeat let a tune be assembled from pieces placed at bar
 * offsets. WriteMidi then emits a format-1 file: one tempo track, then one track per ScoreTrack,
 * with each track's events sorted by tick and by a rank that puts note-offs first. All times are
 * in ticks, kStepTicks per step, and any malformed input throws std::runtime_error naming the
 * offending token.
 */
#include "tools/soundgen/score.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace avn::soundgen {

namespace {

// Semitones above C for a to g in either case; callers must check the letter first, since nothing
// here checks the range. E.g. 'E' gives 4.
int PitchClass(char letter) {
  static const int kClasses[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return kClasses[std::tolower(letter) - 'a'];
}

// Only upper-case letters are drum codes, so lower-case pitch letters never clash with them; -1
// means not a drum.
int DrumKey(char c) {
  switch (c) {
    case 'K': return 36;
    case 'S': return 38;
    case 'X': return 37;
    case 'H': return 42;
    case 'P': return 44;
    case 'O': return 46;
    case 'C': return 49;
    case 'Y': return 51;
    case 'F': return 41;
    case 'L': return 45;
    case 'M': return 47;
    case 'T': return 50;
    default: return -1;
  }
}

[[noreturn]] void Fail(std::string_view token, const std::string& why) {
  throw std::runtime_error("score: " + why + " at \"" + std::string(token) + "\"");
}

// A single drum letter wins; otherwise letter, optional # or b (flat), then the octave, giving
// (octave + 1) x 12 + class, so c4 is 60 and bb3 is 58. A non-numeric octave makes std::stoi
// throw.
int ParseKey(std::string_view p, std::string_view token) {
  if (p.size() == 1 && DrumKey(p[0]) >= 0) return DrumKey(p[0]);
  if (p.empty() || p[0] < 'a' || p[0] > 'g') Fail(token, "unknown pitch");
  int pc = PitchClass(p[0]);
  std::size_t i = 1;
  if (i < p.size() && p[i] == '#') ++pc, ++i;
  else if (i < p.size() && p[i] == 'b') --pc, ++i;
  if (i >= p.size()) Fail(token, "octave missing");
  const int octave = std::stoi(std::string(p.substr(i)));
  const int key = (octave + 1) * 12 + pc;
  if (key < 0 || key > 127) Fail(token, "pitch out of range");
  return key;
}

struct Chord {
  std::vector<int> classes;  // root first
  int bass = 0;
};

// Root letter, optional accidental, quality up to any slash, optional slash bass; e.g. "Am7/G"
// gives classes 9, 0, 4, 7 with bass 7. The root lambda wraps modulo 12, so "Cb" is 11.
Chord ParseChord(std::string_view symbol) {
  if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') Fail(symbol, "unknown chord");
  auto root = [&](std::string_view s, std::size_t& i) {
    int pc = PitchClass(s[i++]);
    if (i < s.size() && s[i] == '#') ++pc, ++i;
    else if (i < s.size() && s[i] == 'b') --pc, ++i;
    return (pc + 12) % 12;
  };
  std::size_t i = 0;
  const int r = root(symbol, i);
  const std::size_t slash = symbol.find('/');
  // With no slash the quality runs to the end of the symbol.
  const std::string_view quality = symbol.substr(i, slash == std::string_view::npos ? symbol.npos : slash - i);
  static const std::map<std::string_view, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},        {"m", {0, 3, 7}},       {"7", {0, 4, 7, 10}},  {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},    {"dim7", {0, 3, 6, 9}}, {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},    {"6", {0, 4, 7, 9}},    {"m6", {0, 3, 7, 9}},  {"aug", {0, 4, 8}},
  };
  const auto q = kQualities.find(quality);
  if (q == kQualities.end()) Fail(symbol, "unknown chord quality");
  Chord c;
  for (int interval : q->second) c.classes.push_back((r + interval) % 12);
  c.bass = r;
  if (slash != std::string_view::npos) {
    std::size_t j = slash + 1;
    if (j >= symbol.size()) Fail(symbol, "slash without a bass");
    c.bass = root(symbol, j);
  }
  return c;
}

// The chord's tones placed from low upward within an octave, sorted.
std::vector<int> Voicing(const Chord& c, int low) {
  std::vector<int> keys;
  for (int pc : c.classes) keys.push_back(low + ((pc - low) % 12 + 12) % 12);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The double modulo keeps a negative remainder in range; e.g. class 9, low 48: -39 % 12 is -3,
// giving 57.
int Place(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

}  // namespace

// Step, length (4 steps at first) and velocity (90) carry over from token to token, so a ":n"
// length applies to every later note until changed. "r" rests, "vN" sets velocity, '+' stacks
// pitches on one step, and "|" checks that the count so far is a whole number of bars.
std::vector<ScoreNote> ParseNotes(std::string_view text, int stepsPerBar, int gatePercent) {
  std::vector<ScoreNote> notes;
  // Bar lines need no spaces around them.
  std::string spaced;
  for (char c : text) {
    if (c == '|') {
      // Padding bar lines with spaces lets "c4|d4" split into three tokens.
      spaced += " | ";
    } else {
      spaced += c;
    }
  }
  std::istringstream in(spaced);
  std::string token;
  int step = 0, length = 4, velocity = 90;
  while (in >> token) {
    if (token == "|") {
      // stepsPerBar must be nonzero; e.g. with 16, a bar line after 12 steps fails.
      if (step % stepsPerBar != 0) Fail(token, "bar of the wrong length before step " + std::to_string(step));
      continue;
    }
    // Only 'v' followed by a digit sets velocity, clamped to 1..127; a lone "v" goes on to fail as
    // a pitch.
    if (token[0] == 'v' && token.size() > 1 && std::isdigit(static_cast<unsigned char>(token[1]))) {
      velocity = std::clamp(std::stoi(token.substr(1)), 1, 127);
      continue;
    }
    std::string_view body = token;
    const std::size_t colon = body.find(':');
    if (colon != std::string_view::npos) {
      length = std::stoi(std::string(body.substr(colon + 1)));
      if (length <= 0) Fail(token, "length must be positive");
      body = body.substr(0, colon);
    }
    if (body != "r") {
      std::size_t start = 0;
      // Walks the '+'-separated pitches; a trailing '+' yields an empty pitch, which fails as
      // unknown.
      while (start <= body.size()) {
        const std::size_t plus = body.find('+', start);
        const std::string_view pitch = body.substr(start, plus == body.npos ? body.npos : plus - start);
        const bool drum = pitch.size() == 1 && DrumKey(pitch[0]) >= 0;
        const int ticks = length * kStepTicks;
        // Drum hits last half a step; pitched notes last gatePercent of their length but at least
        // a quarter step, e.g. 4 steps at 90% last 3.6 steps.
        notes.push_back({step * kStepTicks, drum ? kStepTicks / 2 : std::max(kStepTicks / 4, ticks * gatePercent / 100),
                         ParseKey(pitch, token), velocity});
        if (plus == body.npos) break;
        start = plus + 1;
      }
    }
    // The step advances once per token, so stacked pitches share one start.
    step += length;
  }
  return notes;
}

// Bars are split on '|' and share their steps equally among their chords; segments with no chord
// are skipped without counting as a bar. Each note lasts 90% of its steps, at least one tick.
std::vector<ScoreNote> Accompany(std::string_view chords, Comp style, int low, int velocity,
                                 int stepsPerBar) {
  std::vector<ScoreNote> notes;
  std::istringstream bars{std::string(chords)};
  std::string bar;
  int barIndex = 0;
  auto add = [&](int step, int steps, int key, int vel) {
    notes.push_back({step * kStepTicks, std::max(1, steps * kStepTicks * 9 / 10), key, vel});
  };
  while (std::getline(bars, bar, '|')) {
    std::istringstream symbols(bar);
    std::vector<Chord> inBar;
    std::string symbol;
    while (symbols >> symbol) inBar.push_back(ParseChord(symbol));
    if (inBar.empty()) continue;
    // E.g. 16 steps split into 2 chords of 8 steps, but 3 chords fail.
    if (stepsPerBar % static_cast<int>(inBar.size()) != 0) Fail(bar, "chords do not share the bar");
    const int span = stepsPerBar / static_cast<int>(inBar.size());
    for (std::size_t ci = 0; ci < inBar.size(); ++ci) {
      const Chord& c = inBar[ci];
      const int start = barIndex * stepsPerBar + static_cast<int>(ci) * span;
      const std::vector<int> v = Voicing(c, low);
      const int bass = Place(c.bass, low);
      // The root's fifth placed from low - 5 upward, e.g. root C with low 48 gives 43. It follows
      // the root, not the slash bass.
      const int fifthBelow = Place((c.classes[0] + 7) % 12, low - 5);
      switch (style) {
        case Comp::Pad:
          for (int k : v) add(start, span, k, velocity);
          break;
        case Comp::Pulse8:
          // A chord every 2 steps; those off the 4-step beat are 12 softer.
          for (int s = 0; s < span; s += 2) {
            for (int k : v) add(start + s, 2, k, velocity - ((s % 4) ? 12 : 0));
          }
          break;
        case Comp::OffBeat:
          // A chord at step 4 of each 8-step span, and every 8 steps after.
          for (int s = 4; s < span; s += 8) {
            for (int k : v) add(start + s, 2, k, velocity);
          }
          break;
        case Comp::Arp8:
        case Comp::Arp16: {
          // up is the voicing plus the root an octave higher; Arp8 adds the inner tones going back
          // down, so a triad cycles a b c A c b at two steps each, while Arp16 cycles a b c A
          // every step.
          std::vector<int> up = v;
          up.push_back(v.front() + 12);
          if (style == Comp::Arp8) {
            for (std::size_t i = up.size() - 2; i > 0; --i) up.push_back(up[i]);
          }
          const int each = style == Comp::Arp8 ? 2 : 1;
          for (int s = 0, i = 0; s < span; s += each, ++i) {
            add(start + s, each, up[static_cast<std::size_t>(i) % up.size()], velocity - (s % 4 ? 10 : 0));
          }
          break;
        }
        case Comp::BassHold:
          add(start, span, bass, velocity);
          break;
        case Comp::BassMarch:
          // Every 4 steps, alternating bass and fifth below, each held 3 steps.
          for (int s = 0; s < span; s += 4) add(start + s, 3, (s / 4) % 2 ? fifthBelow : bass, velocity);
          break;
        case Comp::BassDrive:
          for (int s = 0; s < span; s += 2) {
            // Eighths on the bass, jumping an octave on the last eighth of each 8-step group.
            const bool octave = s % 8 == 6;
            add(start + s, 2, bass + (octave ? 12 : 0), velocity - (s % 4 ? 10 : 0));
          }
          break;
        case Comp::BassHalf:
          // Every 8 steps, alternating bass and fifth, the length cut so it ends with the span.
          for (int s = 0; s < span; s += 8) add(start + s, std::min(8, span - s), (s / 8) % 2 ? fifthBelow : bass, velocity);
          break;
      }
    }
    ++barIndex;
  }
  return notes;
}

// Shifts copies of the notes by atBar bars.
void Append(std::vector<ScoreNote>& to, const std::vector<ScoreNote>& notes, int atBar, int stepsPerBar) {
  for (ScoreNote n : notes) {
    n.tick += atBar * stepsPerBar * kStepTicks;
    to.push_back(n);
  }
}

// Each copy is followed by a space so tokens of adjacent copies do not fuse; times of zero or less
// give an empty string.
std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += text;
    out += ' ';
  }
  return out;
}

namespace {

struct Event {
  int tick;
  // Ties are broken by this rank, so a note ending on a tick is released before a note starting
  // there, even on the same key.
  int order;  // note-offs before controllers before note-ons at one tick
  std::uint8_t status, data1, data2;
};

// MIDI variable-length number: 7 bits per byte, most significant first, the top bit set on all but
// the last; e.g. 200 becomes 0x81 0x48, and 0 a single 0x00.
void PutNumber(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[4];
  int n = 0;
  do {
    bytes[n++] = value & 0x7F;
    value >>= 7;
  } while (value);
  while (n > 1) out.push_back(bytes[--n] | 0x80);
  out.push_back(bytes[0]);
}

// A chunk header with the body length as 4 big-endian bytes.
void PutTrack(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& body) {
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  const auto size = static_cast<std::uint32_t>(body.size());
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(size >> shift));
  file.insert(file.end(), body.begin(), body.end());
}

std::vector<std::uint8_t> EventsToTrack(std::vector<Event> events, int endTick,
                                        const std::vector<std::uint8_t>& prefix) {
  // stable_sort keeps insertion order among equal tick and rank, so the program change stays ahead
  // of the controllers that share rank 1.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::uint8_t> body = prefix;
  int last = 0;
  for (const Event& e : events) {
    PutNumber(body, static_cast<std::uint32_t>(e.tick - last));
    last = e.tick;
    body.push_back(e.status);
    body.push_back(e.data1);
    // Program changes carry one data byte; every other message written here carries two.
    if ((e.status & 0xF0) != 0xC0) body.push_back(e.data2);
  }
  // End-of-track is placed at endTick; WriteMidi cuts note-offs at endTick, so this delta is never
  // negative.
  PutNumber(body, static_cast<std::uint32_t>(endTick - last));
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  return body;
}

}  // namespace

std::vector<std::uint8_t> WriteMidi(const Tune& tune) {
  // The loop length treats each beat as a quarter note.
  const int endTick = tune.bars * tune.beatsPerBar * kTicksPerQuarter;
  // Header chunk: length 6, format 1, then the track count and ticks per quarter.
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  const auto tracks = static_cast<std::uint16_t>(tune.tracks.size() + 1);
  file.push_back(static_cast<std::uint8_t>(tracks >> 8));
  file.push_back(static_cast<std::uint8_t>(tracks));
  file.push_back(kTicksPerQuarter >> 8);
  file.push_back(kTicksPerQuarter & 0xFF);

  std::vector<std::uint8_t> tempo;
  // Microseconds per quarter; e.g. 120 bpm gives 500000. bpm must be positive.
  const std::uint32_t micros = 60'000'000 / static_cast<std::uint32_t>(tune.bpm);
  // Track name meta event, its length given in one byte.
  tempo.insert(tempo.end(), {0x00, 0xFF, 0x03, static_cast<std::uint8_t>(tune.name.size())});
  tempo.insert(tempo.end(), tune.name.begin(), tune.name.end());
  // Time signature: beatsPerBar over 2^2, that is, quarters, with 24 clocks per click and 8
  // thirty-seconds per quarter.
  tempo.insert(tempo.end(), {0x00, 0xFF, 0x58, 0x04, static_cast<std::uint8_t>(tune.beatsPerBar), 2, 24, 8});
  tempo.insert(tempo.end(), {0x00, 0xFF, 0x51, 0x03, static_cast<std::uint8_t>(micros >> 16),
                             static_cast<std::uint8_t>(micros >> 8), static_cast<std::uint8_t>(micros)});
  PutTrack(file, EventsToTrack({}, endTick, tempo));

  for (const ScoreTrack& t : tune.tracks) {
    const auto ch = static_cast<std::uint8_t>(t.channel);
    // At tick 0, before any note: program, then controllers 7, 10 and 91 for volume, pan and
    // reverb.
    std::vector<Event> events = {
        {0, 1, static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(t.program), 0},
        {0, 1, static_cast<std::uint8_t>(0xB0 | ch), 7, static_cast<std::uint8_t>(t.volume)},
        {0, 1, static_cast<std::uint8_t>(0xB0 | ch), 10, static_cast<std::uint8_t>(t.pan)},
        {0, 1, static_cast<std::uint8_t>(0xB0 | ch), 91, static_cast<std::uint8_t>(t.reverb)},
    };
    for (const ScoreNote& n : t.notes) {
      // A note starting at or after the loop end is an error; one starting earlier is cut at the
      // loop end.
      if (n.tick >= endTick) throw std::runtime_error("score: " + tune.name + "/" + t.name + " runs past the loop");
      const int off = std::min(endTick, n.tick + n.length);
      events.push_back({n.tick, 2, static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(n.key),
                        static_cast<std::uint8_t>(n.velocity)});
      events.push_back({off, 0, static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(n.key), 0});
    }
    std::vector<std::uint8_t> name = {0x00, 0xFF, 0x03, static_cast<std::uint8_t>(t.name.size())};
    name.insert(name.end(), t.name.begin(), t.name.end());
    PutTrack(file, EventsToTrack(std::move(events), endTick, name));
  }
  return file;
}

}  // namespace avn::soundgen
