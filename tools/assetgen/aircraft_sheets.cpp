#include "tools/assetgen/aircraft_sheets.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/aircraft_model.h"
#include "tools/assetgen/aircraft_types.h"

namespace avn::assetgen {

namespace {

constexpr int kFighterCell = 32;
constexpr int kBomberCellWidth = 64;
constexpr int kBomberCellHeight = 32;
constexpr int kPortraitWidth = 192;
constexpr int kPortraitHeight = 96;
// Bombers and portraits are seen a little from above, so that the wings read;
// bombers enough that the engines along the near wing step down apart.
constexpr float kBomberBank = 14;
constexpr float kPortraitBank = 16;
constexpr float kPi = 3.14159265f;

// The giants of the widest span are seen less from above, so that their
// wings do not cover the fuselage: the near wing tip drops at most 0.18 of
// the length below the root.
float BomberBank(const AircraftType& type) {
  const float limit = std::asin(std::min(1.0f, 0.36f * type.length / type.span)) * 180 / kPi;
  return std::clamp(limit, 8.0f, kBomberBank);
}

const AircraftType* TypeOf(const units::TFig& fig) {
  return fig.Name.empty() ? nullptr : FindAircraftType(fig.Name);
}

void RenderCell(const AircraftModel& model, const View& view, Image& image, int x, int y, int w,
                int h, bool mirror) {
  if (!mirror) {
    RenderAircraft(model, view, image, x, y, w, h, true);
    return;
  }
  Image cell(w, h);
  RenderAircraft(model, view, cell, 0, 0, w, h, true);
  image.paste(cell, x, y, true);
}

}  // namespace

// Even the level frame is seen a little from above, so that the near wing
// shows as a wing and not as a line through the fuselage.
float BankOfColumn(int column) {
  return 16.0f + column * 148.0f / 7.0f;
}

void DrawFighterSheet(const units::UnitCatalogue& catalogue, int sheet, bool mirror, Image& image) {
  for (int slot = units::kFighterBase; slot < units::kBomberBase; ++slot) {
    const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
    const AircraftType* type = TypeOf(fig);
    if (type == nullptr || fig.SpriteIndex / 16 != sheet) continue;
    const int row = fig.SpriteIndex % 16;
    const AircraftModel model = BuildAircraft(*type, fig.Code);
    View view = FitView(model, 0, kFighterCell, kFighterCell, 1.0f, true);
    for (int column = 0; column < 8; ++column) {
      view.bankDegrees = BankOfColumn(column);
      RenderCell(model, view, image, column * kFighterCell, row * kFighterCell, kFighterCell,
                 kFighterCell, mirror);
    }
  }
}

void DrawBomberSheet(const units::UnitCatalogue& catalogue, int sheet, bool mirror, Image& image) {
  for (int slot = units::kBomberBase; slot < units::kVehicleBase; ++slot) {
    const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
    const AircraftType* type = TypeOf(fig);
    if (type == nullptr || fig.SpriteIndex / 32 != sheet) continue;
    const int column = (fig.SpriteIndex / 8) % 4;
    const int row = fig.SpriteIndex % 8;
    AircraftModel model = BuildAircraft(*type, fig.Code);
    // Dark blades of several engines in a row merge into one bar across the
    // wing at this size: drawn as the pale blur of turning propellers.
    for (Triangle& t : model.triangles) {
      if (t.part == Part::Blade) t.part = Part::PropBlur;
    }
    const View view =
        FitView(model, BomberBank(*type), kBomberCellWidth, kBomberCellHeight, 1.0f, false);
    RenderCell(model, view, image, column * kBomberCellWidth, row * kBomberCellHeight,
               kBomberCellWidth, kBomberCellHeight, mirror);
  }
}

void DrawPortraitSheet(const units::UnitCatalogue& catalogue, int sheet, Image& image) {
  for (int i = 0; i < 50; ++i) {
    const int slot = 50 * sheet + i;
    const units::TFig& fig = catalogue[static_cast<std::size_t>(slot)];
    const AircraftType* type = TypeOf(fig);
    if (type == nullptr) continue;
    const int x0 = (i % 10) * kPortraitWidth, y0 = (i / 10) * kPortraitHeight;
    // A evening-sky card behind the aircraft, darker at the top.
    for (int y = 0; y < kPortraitHeight; ++y) {
      const float t = static_cast<float>(y) / (kPortraitHeight - 1);
      const Rgb c = Mix(Hex(0x1E3050), Hex(0x8FA8BE), std::pow(t, 1.3f));
      for (int x = 0; x < kPortraitWidth; ++x) {
        const bool frame = x == 0 || y == 0 || x == kPortraitWidth - 1 || y == kPortraitHeight - 1;
        image.setPixel(x0 + x, y0 + y, OpaquePixel(frame ? Hex(0xC8B070) : c));
      }
    }
    const AircraftModel model = BuildAircraft(*type, fig.Code);
    const View view = FitView(model, kPortraitBank, kPortraitWidth, kPortraitHeight, 8.0f, false);
    RenderAircraft(model, view, image, x0, y0, kPortraitWidth, kPortraitHeight, false);
  }
}

}  // namespace avn::assetgen
