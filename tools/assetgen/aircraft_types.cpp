/*
 * Holds a fixed table with one entry per aircraft type, looked up by name: its length, span and
 * fuselage depth in metres; its nose, wing position, planform, tail, power and canopy kinds; a
 * paint scheme; and a flags word whose bits combine with `|`, as in `kFixedGear | kGunPods`. The
 * fighters and other small types come first and the bombers and transports follow the table's
 * comment. AircraftTypes and FindAircraftType both hand out views into that static table, so the
 * pointers and span they return stay valid for the whole program. MarkingOf is separate from the
 * table: it chooses a national marking from a short list of type names, or else from the unit
 * code.
 */
#include "tools/assetgen/aircraft_types.h"

#include <array>

namespace avn::assetgen {

namespace {

using enum Nose;
using enum WingPos;
using enum Planform;
using enum Tail;
using enum Power;
using enum Canopy;
using S = Scheme;

// Lengths and spans are the real ones; body is the fuselage depth.
// clang-format off
constexpr AircraftType kTypes[] = {
  // name         length   span    body    nose     wing      planform       tail           power       canopy    scheme              flags
  {"ZERO21",      9.06f,   12.0f,  1.25f,  Radial,  Low,      Tapered,       Single,        Nose,       Long,     S::JNavyEarly,      0},
  {"ZERO52",      9.12f,   11.0f,  1.25f,  Radial,  Low,      Tapered,       Single,        Nose,       Long,     S::JNavyLate,       0},
  {"TYPE97",      7.53f,   11.3f,  1.2f,   Radial,  Low,      Elliptic,      Single,        Nose,       Bubble,   S::JArmyEarly,      kFixedGear},
  {"TYPE1",       8.92f,   10.8f,  1.2f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::JArmyLate,       0},
  {"RAIDEN",      9.70f,   10.8f,  1.45f,  Radial,  Mid,      Tapered,       Single,        Nose,       Framed,   S::JNavyLate,       0},
  {"SHOKI",       8.84f,   9.45f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::JArmyLate,       0},
  {"SHOKI2",      8.84f,   9.45f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::JArmyLate,       0},
  {"TORYU",       11.0f,   15.0f,  1.25f,  Glazed,  Low,      Tapered,       Single,        Twin,       Long,     S::JArmyLate,       0},
  {"HIEN",        8.94f,   12.0f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::JArmyMottle,     kBellyScoop},
  {"SIDEN",       8.89f,   12.0f,  1.3f,   Radial,  Mid,      Tapered,       Single,        Nose,       Framed,   S::JNavyLate,       0},
  {"SIDEN21",     9.35f,   12.0f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Framed,   S::JNavyLate,       0},
  {"GEKKO",       12.18f,  17.0f,  1.35f,  Inline,  Low,      Tapered,       Single,        Twin,       Long,     S::JNavyLate,       0},
  {"HAYATE",      9.92f,   11.2f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::JArmyLate,       0},
  {"TYPE5",       8.82f,   12.0f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Framed,   S::JArmyLate,       0},
  {"REPPU",       10.99f,  14.0f,  1.4f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::JNavyLate,       0},
  {"SINDEN",      9.76f,   11.1f,  1.15f,  Jet,     Mid,      Swept,         Canard,        Pusher,     Bubble,   S::JNavyLate,       0},
  {"Ju87G",       11.5f,   15.0f,  1.3f,   Inline,  InvGull,  Square,        Single,        Nose,       Long,     S::GerSplinter,     kFixedGear | kGunPods},
  {"KI83",        12.5f,   15.5f,  1.2f,   Inline,  Mid,      Tapered,       Single,        Twin,       Framed,   S::JTrial,          0},
  {"JINPU",       10.1f,   12.5f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::JTrial,          0},
  {"SHUSUI",      6.05f,   9.5f,   1.15f,  Jet,     Mid,      Swept,         Tailless,      Rocket,     Bubble,   S::JTrial,          0},
  {"F2A",         7.92f,   10.7f,  1.4f,   Radial,  Mid,      Tapered,       Single,        Nose,       Long,     S::UsNavyGrey,      0},
  {"F4F3",        8.76f,   11.6f,  1.4f,   Radial,  Mid,      Square,        Single,        Nose,       Framed,   S::UsNavyBlueGrey,  0},
  {"F4F4",        8.76f,   11.6f,  1.4f,   Radial,  Mid,      Square,        Single,        Nose,       Framed,   S::UsNavyBlueGrey,  0},
  {"P39",         9.2f,    10.4f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::UsAafOliveDrab,  0},
  {"P40",         9.66f,   11.4f,  1.15f,  Chin,    Low,      Tapered,       Single,        Nose,       Framed,   S::UsAafOliveDrab,  0},
  {"P38",         11.53f,  15.9f,  1.0f,   Glazed,  Mid,      Tapered,       Booms,         Twin,       Bubble,   S::UsAafOliveDrab,  0},
  {"F6F3",        10.24f,  13.1f,  1.5f,   Radial,  Low,      Square,        Single,        Nose,       Framed,   S::UsNavyBlueGrey,  0},
  {"F6F5",        10.24f,  13.1f,  1.5f,   Radial,  Low,      Square,        Single,        Nose,       Framed,   S::UsNavySeaBlue,   0},
  {"P47D",        11.0f,   12.4f,  1.6f,   Radial,  Low,      Elliptic,      Single,        Nose,       Bubble,   S::UsAafMetal,      kBellyScoop},
  {"P51D",        9.83f,   11.3f,  1.15f,  Inline,  Low,      Tapered,       Single,        Nose,       Bubble,   S::UsAafMetal,      kBellyScoop},
  {"F4U",         10.2f,   12.5f,  1.4f,   Radial,  InvGull,  Tapered,       Single,        Nose,       Framed,   S::UsNavySeaBlue,   0},
  {"P63",         9.96f,   11.7f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::UsAafOliveDrab,  0},
  {"F8F",         8.61f,   10.8f,  1.4f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::UsNavySeaBlue,   0},
  {"P61",         15.11f,  20.1f,  1.5f,   Glazed,  Mid,      Tapered,       Booms,         Twin,       Long,     S::UsNight,         0},
  {"XF5U",        8.73f,   7.1f,   1.0f,   Jet,     Mid,      Disc,          TwinFin,       Twin,       Bubble,   S::UsNavySeaBlue,   0},
  {"He162",       9.05f,   7.2f,   1.15f,  Jet,     High,     Tapered,       TwinFin,       JetTop,     Bubble,   S::GerLate,         0},
  {"T99SB",       10.2f,   14.4f,  1.3f,   Radial,  Low,      Elliptic,      Single,        Nose,       Long,     S::JNavyEarly,      kFixedGear},
  {"SUISEI",      10.22f,  11.5f,  1.15f,  Inline,  Mid,      Tapered,       Single,        Nose,       Long,     S::JNavyLate,       0},
  {"SBD",         10.09f,  12.7f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Long,     S::UsNavyBlueGrey,  0},
  {"IL2",         11.6f,   14.6f,  1.35f,  Inline,  Low,      Tapered,       Single,        Nose,       Long,     S::SovGreen,        0},
  {"MEIRYU",      11.2f,   12.0f,  1.2f,   Jet,     Mid,      ForwardSwept,  Canard,        Ring,       Bubble,   S::Dragon,          0},
  {"Bf109e",      8.64f,   9.9f,   1.1f,   Inline,  Low,      Square,        Single,        Nose,       Framed,   S::GerSplinter,     0},
  {"Bf109f",      8.94f,   9.9f,   1.1f,   Inline,  Low,      Elliptic,      Single,        Nose,       Framed,   S::GerGrey,         0},
  {"Bf109g",      9.02f,   9.9f,   1.1f,   Inline,  Low,      Elliptic,      Single,        Nose,       Framed,   S::GerGrey,         0},
  {"Fw190A",      8.95f,   10.5f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::GerGrey,         0},
  {"Fw190D",      10.2f,   10.5f,  1.2f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::GerLate,         0},
  {"Ta152H",      10.82f,  14.4f,  1.2f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::GerLate,         0},
  {"Bf110E",      12.3f,   16.3f,  1.25f,  Glazed,  Low,      Square,        TwinFin,       Twin,       Long,     S::GerGrey,         0},
  {"Me262A",      10.6f,   12.6f,  1.2f,   Jet,     Low,      Swept,         Single,        JetTwin,    Bubble,   S::GerLate,         0},
  {"Do335",       13.85f,  13.8f,  1.3f,   Inline,  Low,      Tapered,       Cruciform,     PushPull,   Bubble,   S::GerLate,         0},
  {"Me410",       12.4f,   16.4f,  1.3f,   Glazed,  Low,      Tapered,       Single,        Twin,       Long,     S::GerGrey,         0},
  {"Me163",       5.98f,   9.3f,   1.2f,   Jet,     Mid,      Swept,         Tailless,      Rocket,     Bubble,   S::GerLate,         0},
  {"SB2C",        11.18f,  15.2f,  1.45f,  Radial,  Low,      Tapered,       Single,        Nose,       Long,     S::UsNavySeaBlue,   0},
  {"SPIT1",       9.12f,   11.2f,  1.05f,  Inline,  Low,      Elliptic,      Single,        Nose,       Framed,   S::BritEarly,       kBellyScoop},
  {"SPIT5",       9.12f,   11.2f,  1.05f,  Inline,  Low,      Elliptic,      Single,        Nose,       Framed,   S::BritLate,        kBellyScoop},
  {"SPIT9",       9.47f,   11.2f,  1.05f,  Inline,  Low,      Elliptic,      Single,        Nose,       Framed,   S::BritLate,        kBellyScoop},
  {"SPIT21",      9.98f,   11.3f,  1.1f,   Inline,  Low,      Elliptic,      Single,        Nose,       Bubble,   S::BritLate,        kBellyScoop},
  {"Hurric1",     9.58f,   12.2f,  1.3f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::BritEarly,       kBellyScoop},
  {"Hurric2",     9.84f,   12.2f,  1.3f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::BritEarly,       kBellyScoop},
  {"Mosq6",       12.47f,  16.5f,  1.35f,  Inline,  Mid,      Tapered,       Single,        Twin,       Framed,   S::BritLate,        0},
  {"Typhoon",     9.73f,   12.7f,  1.35f,  Chin,    Low,      Tapered,       Single,        Nose,       Bubble,   S::BritLate,        0},
  {"Tempest",     10.26f,  12.5f,  1.3f,   Chin,    Low,      Elliptic,      Single,        Nose,       Bubble,   S::BritLate,        0},
  {"BeauF10",     12.6f,   17.6f,  1.5f,   Radial,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::BritNavy,        0},
  {"Blenheim",    12.98f,  17.2f,  1.4f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::BritEarly,       0},
  {"BARRACUDA",   12.12f,  15.0f,  1.4f,   Inline,  High,     Square,        TTail,         Nose,       Long,     S::BritNavy,        0},
  {"RYUSEI",      11.49f,  14.4f,  1.35f,  Radial,  InvGull,  Tapered,       Single,        Nose,       Long,     S::JNavyLate,       0},
  {"Ju87D",       11.5f,   13.8f,  1.3f,   Inline,  InvGull,  Square,        Single,        Nose,       Long,     S::GerSplinter,     kFixedGear},
  {"Ju88G",       15.5f,   20.1f,  1.6f,   Radial,  Low,      Tapered,       Single,        Twin,       Cockpit,  S::GerNight,        0},
  {"P51C",        9.83f,   11.3f,  1.15f,  Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::UsAafOliveDrab,  kBellyScoop},
  {"I16",         6.13f,   9.0f,   1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Open,     S::SovGreen,        0},
  {"Yak1",        8.48f,   10.0f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::SovGreen,        kBellyScoop},
  {"Yak3",        8.5f,    9.2f,   1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Bubble,   S::SovGrey,         kBellyScoop},
  {"LA7",         8.6f,    9.8f,   1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::SovGrey,         0},
  {"B25G",        16.1f,   20.6f,  1.6f,   Radial,  Mid,      Tapered,       TwinFin,       Twin,       Cockpit,  S::UsAafOliveDrab,  0},
  {"KI102",       11.45f,  15.6f,  1.3f,   Radial,  Mid,      Tapered,       Single,        Twin,       Long,     S::JArmyLate,       0},
  {"IL10",        11.12f,  13.4f,  1.3f,   Inline,  Low,      Tapered,       Single,        Nose,       Long,     S::SovGrey,         0},
  {"LA5FN",       8.67f,   9.8f,   1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Framed,   S::SovGreen,        0},
  {"YAK9DD",      8.55f,   9.7f,   1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::SovGrey,         kBellyScoop},
  {"YAK9B",       8.55f,   9.7f,   1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::SovGreen,        kBellyScoop},
  {"YAK9U",       8.55f,   9.7f,   1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Bubble,   S::SovGrey,         kBellyScoop},
  {"LAGG3",       8.81f,   9.8f,   1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::SovGreen,        kBellyScoop},
  {"MIG1",        8.15f,   10.2f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::SovGreen,        0},
  {"MC200",       8.19f,   10.6f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Hump,     S::ItaSand,         0},
  {"MC202",       8.85f,   10.6f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::ItaSand,         0},
  {"MC205",       8.85f,   10.6f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::ItaGreen,        0},
  {"G50",         7.8f,    11.0f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Hump,     S::ItaSand,         0},
  {"G55",         9.37f,   11.9f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::ItaGreen,        kBellyScoop},
  {"G56",         9.37f,   11.9f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::ItaGreen,        kBellyScoop},
  {"RE2001",      8.36f,   11.0f,  1.1f,   Inline,  Low,      Elliptic,      Single,        Nose,       Framed,   S::ItaGreen,        0},
  {"RE2002",      8.16f,   11.0f,  1.3f,   Radial,  Low,      Elliptic,      Single,        Nose,       Framed,   S::ItaSand,         0},
  {"RE2005",      8.73f,   11.0f,  1.1f,   Inline,  Low,      Elliptic,      Single,        Nose,       Framed,   S::ItaGreen,        0},
  {"Ca311",       11.74f,  16.2f,  1.4f,   Glazed,  Low,      Tapered,       Single,        Twin,       Cockpit,  S::ItaSand,         0},
  {"GINGA",       15.0f,   20.0f,  1.3f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Long,     S::JNavyLate,       0},
  {"T97TB",       10.3f,   15.5f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Long,     S::JNavyEarly,      0},
  {"TENZAN",      10.87f,  14.9f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Long,     S::JNavyLate,       0},
  {"FBrand",      12.0f,   15.6f,  1.4f,   Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::BritNavy,        0},
  {"SwdFish",     10.87f,  13.9f,  1.35f,  Radial,  Biplane,  Square,        Single,        Nose,       Open,     S::BritNavy,        kFixedGear},
  {"TBD",         10.67f,  15.2f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Long,     S::UsNavyPrewar,    0},
  {"TBF",         12.48f,  16.5f,  1.6f,   Radial,  Mid,      Tapered,       Single,        Nose,       Long,     S::UsNavyBlueGrey,  0},
  {"TENRAI",      11.46f,  14.0f,  1.2f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Framed,   S::JTrial,          0},
  {"Ki94",        12.0f,   14.0f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::JTrial,          0},
  {"P80",         10.49f,  11.8f,  1.25f,  Jet,     Low,      Tapered,       Single,        JetBody,    Bubble,   S::UsAafMetal,      0},
  {"P36",         8.69f,   11.4f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Framed,   S::UsAafMetal,      0},
  {"P43",         8.68f,   11.0f,  1.4f,   Radial,  Low,      Tapered,       Single,        Nose,       Framed,   S::UsAafOliveDrab,  0},
  {"P82",         11.93f,  15.6f,  1.15f,  Inline,  Low,      Tapered,       TwinFuselage,  Twin,       Bubble,   S::UsAafMetal,      kBellyScoop},
  {"Bf109k",      9.0f,    9.9f,   1.1f,   Inline,  Low,      Elliptic,      Single,        Nose,       Framed,   S::GerLate,         0},
  {"Ju88A",       14.4f,   20.1f,  1.6f,   Glazed,  Low,      Tapered,       Single,        Twin,       Cockpit,  S::GerSplinter,     0},
  {"Ar234",       12.64f,  14.4f,  1.3f,   Glazed,  High,     Tapered,       Single,        JetTwin,    Cockpit,  S::GerLate,         0},
  {"Go229",       7.47f,   16.8f,  1.0f,   Jet,     Mid,      Delta,         Tailless,      JetBody,    Bubble,   S::GerLate,         0},
  {"Meteor",      12.57f,  13.1f,  1.25f,  Jet,     Mid,      Square,        TTail,         JetTwin,    Bubble,   S::BritLate,        0},
  {"Vampire",     9.37f,   11.6f,  1.2f,   Jet,     Mid,      Tapered,       Booms,         JetBody,    Bubble,   S::BritLate,        0},
  {"WhirlWind",   9.83f,   13.7f,  1.1f,   Inline,  Low,      Tapered,       TTail,         Twin,       Bubble,   S::BritEarly,       0},
  {"Fulmar",      12.24f,  14.1f,  1.3f,   Inline,  Low,      Tapered,       Single,        Nose,       Long,     S::BritNavy,        kBellyScoop},
  {"FireFly",     11.46f,  13.6f,  1.3f,   Chin,    Low,      Elliptic,      Single,        Nose,       Long,     S::BritNavy,        0},
  {"BeauFort",    13.59f,  17.6f,  1.5f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::BritEarly,       0},
  {"Pe2",         12.66f,  17.2f,  1.2f,   Glazed,  Low,      Tapered,       TwinFin,       Twin,       Long,     S::SovGreen,        0},
  {"Pe3",         12.66f,  17.2f,  1.2f,   Inline,  Low,      Tapered,       TwinFin,       Twin,       Long,     S::SovGreen,        0},
  {"SB2",         12.27f,  20.3f,  1.3f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::SovGreen,        0},
  {"CA12",        7.77f,   11.0f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Framed,   S::Australia,       0},
  {"MS406",       8.17f,   10.6f,  1.15f,  Inline,  Low,      Tapered,       Single,        Nose,       Long,     S::France,          kBellyScoop},
  {"MB152",       9.1f,    10.5f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Framed,   S::France,          0},
  {"D520",        8.6f,    10.2f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::France,          kBellyScoop},
  {"P11C",        7.55f,   10.7f,  1.25f,  Radial,  Gull,     Tapered,       Single,        Nose,       Open,     S::Poland,          kFixedGear},
  {"D21",         8.2f,    11.0f,  1.3f,   Radial,  Low,      Tapered,       Single,        Nose,       Framed,   S::Netherlands,     kFixedGear},
  {"B534",        8.2f,    9.4f,   1.15f,  Inline,  Biplane,  Square,        Single,        Nose,       Framed,   S::Czech,           kFixedGear},
  {"IAR80",       8.9f,    11.0f,  1.35f,  Radial,  Low,      Tapered,       Single,        Nose,       Bubble,   S::Romania,         0},
  {"J22A",        7.8f,    10.0f,  1.35f,  Radial,  Mid,      Tapered,       Single,        Nose,       Framed,   S::Sweden,          0},
  {"J21A",        10.45f,  11.6f,  1.2f,   Jet,     Low,      Tapered,       Booms,         Pusher,     Bubble,   S::Sweden,          0},
  {"IK3",         8.0f,    10.3f,  1.1f,   Inline,  Low,      Tapered,       Single,        Nose,       Framed,   S::Yugoslavia,      kBellyScoop},
  {"P38L",        11.53f,  15.9f,  1.0f,   Glazed,  Mid,      Tapered,       Booms,         Twin,       Bubble,   S::UsAafMetal,      0},
  {"Karyu",       11.5f,   13.7f,  1.25f,  Jet,     Low,      Swept,         Single,        JetTwin,    Bubble,   S::JTrial,          0},
  {"DIDOZU0",     10.6f,   12.8f,  1.15f,  Jet,     Mid,      ForwardSwept,  Canard,        Ring,       Bubble,   S::DragonZero,      0},
  // Bombers and transports.
  {"Betty",       19.97f,  24.9f,  2.3f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::JNavyLate,       0},
  {"B17E",        22.66f,  31.6f,  2.4f,   Glazed,  Low,      Tapered,       Single,        Four,       Cockpit,  S::UsAafOliveDrab,  0},
  {"B29",         30.18f,  43.1f,  2.9f,   Glazed,  Mid,      Tapered,       Single,        Four,       Cockpit,  S::UsAafMetal,      0},
  {"LCaster",     21.11f,  31.1f,  2.2f,   Glazed,  Mid,      Tapered,       TwinFin,       Four,       Cockpit,  S::BritBomber,      0},
  {"He111H",      16.4f,   22.6f,  1.9f,   Glazed,  Low,      Elliptic,      Single,        Twin,       Cockpit,  S::GerSplinter,     0},
  {"Hiryu",       18.7f,   22.5f,  2.0f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::JArmyLate,       0},
  {"C47",         19.43f,  29.0f,  2.6f,   Inline,  Low,      Tapered,       Single,        Twin,       Cockpit,  S::UsAafOliveDrab,  0},
  {"DAKOTA",      19.43f,  29.0f,  2.6f,   Inline,  Low,      Tapered,       Single,        Twin,       Cockpit,  S::BritEarly,       0},
  {"Type0TP",     19.6f,   29.0f,  2.6f,   Inline,  Low,      Tapered,       Single,        Twin,       Cockpit,  S::JNavyLate,       0},
  {"Ju52",        18.9f,   29.3f,  2.4f,   Radial,  Low,      Tapered,       Single,        Three,      Cockpit,  S::GerSplinter,     kFixedGear},
  {"T96LA",       16.45f,  25.0f,  1.8f,   Inline,  Mid,      Tapered,       TwinFin,       Twin,       Cockpit,  S::JNavyEarly,      0},
  {"T97HB",       16.0f,   22.5f,  1.9f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::JArmyEarly,      0},
  {"RENZAN",      22.94f,  32.5f,  2.5f,   Glazed,  Mid,      Tapered,       Single,        Four,       Cockpit,  S::JTrial,          0},
  {"B17D",        22.5f,   31.6f,  2.4f,   Glazed,  Low,      Tapered,       Single,        Four,       Cockpit,  S::UsAafOliveDrab,  0},
  {"B24",         20.6f,   33.5f,  2.6f,   Glazed,  High,     Tapered,       TwinFin,       Four,       Cockpit,  S::UsAafOliveDrab,  0},
  {"B36",         49.4f,   70.1f,  4.0f,   Glazed,  Mid,      Tapered,       Single,        SixPusher,  Cockpit,  S::UsAafMetal,      0},
  {"He177",       22.0f,   31.4f,  2.2f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::GerGrey,         0},
  {"Do217",       17.15f,  19.0f,  1.9f,   Glazed,  High,     Tapered,       TwinFin,       Twin,       Cockpit,  S::GerGrey,         0},
  {"Wellington",  19.68f,  26.3f,  2.3f,   Glazed,  Mid,      Tapered,       Single,        Twin,       Cockpit,  S::BritBomber,      0},
  {"Halifax",     21.82f,  31.8f,  2.4f,   Glazed,  Mid,      Tapered,       TwinFin,       Four,       Cockpit,  S::BritBomber,      0},
  {"IL4",         14.76f,  21.4f,  1.7f,   Glazed,  Low,      Tapered,       Single,        Twin,       Cockpit,  S::SovGreen,        0},
  {"Tu2",         13.8f,   18.9f,  1.7f,   Glazed,  Mid,      Tapered,       TwinFin,       Twin,       Cockpit,  S::SovGrey,         0},
  {"TB3",         24.4f,   41.8f,  2.3f,   Glazed,  Low,      Tapered,       Single,        Four,       Open,     S::SovGreen,        kFixedGear},
  {"SM79",        16.2f,   21.2f,  2.0f,   Radial,  Low,      Tapered,       Single,        Three,      Hump,     S::ItaSand,         0},
  {"Me323",       28.2f,   55.2f,  5.0f,   Radial,  High,     Tapered,       Single,        Six,        Cockpit,  S::GerSplinter,     kFixedGear},
  {"FUGAKU",      45.0f,   63.0f,  3.4f,   Glazed,  Mid,      Tapered,       Single,        Six,        Cockpit,  S::JTrial,          0},
};
// clang-format on

}  // namespace

// Returns the whole table in declaration order. Nothing is copied, and the span refers to static
// storage, so a caller may keep it.
std::span<const AircraftType> AircraftTypes() {
  return kTypes;
}

// Scans the table from the top and returns the first entry whose name equals `name`. The
// comparison is exact and case-sensitive, so "Bf109e" matches but "BF109E" does not. The cost
// grows with the table length, which is fine for a table of this size.
const AircraftType* FindAircraftType(std::string_view name) {
  for (const AircraftType& t : kTypes) {
    // The returned pointer refers into the static table, so it never dangles. Callers must not
    // free it.
    if (name == t.name) return &t;
  }
  // A name not in the table gives nullptr. The sheet drawers treat this as "nothing to draw" and
  // skip the slot, so a catalogue name spelt differently from the table silently leaves its cell
  // empty.
  return nullptr;
}

// Chooses the marking in two stages. First, a fixed list of type names, each tied to one nation,
// takes priority over the code altogether. Second, for every other type the first letter of `code`
// selects the nation, and for one nation the two characters after it, read as a year, choose
// between two marking styles.
Marking MarkingOf(std::string_view name, std::string_view code) {
  // A local name-to-marking pair, used only for the override list below.
  struct Small {
    std::string_view name;
    Marking marking;
  };
  // Each of these 11 types always gets the listed marking, whatever its code says. For example,
  // "D520" returns French even if its code starts with a letter that would otherwise select
  // another nation. To add a type that needs its own marking, add an entry here and raise the
  // array size to match the number of entries.
  constexpr std::array<Small, 11> kSmall = {{{"CA12", Marking::Australian},
                                             {"MS406", Marking::French},
                                             {"MB152", Marking::French},
                                             {"D520", Marking::French},
                                             {"P11C", Marking::Polish},
                                             {"D21", Marking::Dutch},
                                             {"B534", Marking::Czech},
                                             {"IAR80", Marking::Romanian},
                                             {"J22A", Marking::Swedish},
                                             {"J21A", Marking::Swedish},
                                             {"IK3", Marking::Yugoslav}}};
  // A linear scan in which the first matching name wins. The names listed are all distinct, so
  // order does not matter today.
  for (const Small& s : kSmall) {
    if (s.name == name) return s.marking;
  }
  // Reads `code[3]` and `code[4]` as two decimal digits. For example, '4' and '3' give 4 * 10 + 3
  // = 43. A code shorter than five characters gets 40, which stays below the 43 threshold used
  // below. This also makes sure indices 3 and 4 are only read when they exist.
  const int year = code.size() >= 5 ? (code[3] - '0') * 10 + (code[4] - '0') : 40;
  // The first character of the code picks the nation. An empty code is treated as 'J', and so is
  // any letter not listed below, so both end up with the default marking.
  switch (code.empty() ? 'J' : code[0]) {
    // The year splits the 'A' codes. A year of 42 or lower, including the fallback 40, gives
    // UsStar; 43 or higher gives UsStarBar. The other nations ignore the year.
    case 'A': return year >= 43 ? Marking::UsStarBar : Marking::UsStar;
    case 'G': return Marking::Balkenkreuz;
    case 'B': return Marking::RafRoundel;
    case 'S': return Marking::SovietStar;
    case 'I': return Marking::Italian;
    // 'Z' codes get the Dragon marking, in line with the Dragon and DragonZero paint schemes in
    // the table.
    case 'Z': return Marking::Dragon;
    // Everything not matched above falls through to Hinomaru, which is also the default value of
    // AircraftModel::marking.
    default: return Marking::Hinomaru;
  }
}

}  // namespace avn::assetgen
