/*
 * Maps a Mac family text and a major model number to six codes: four traffic lights and two
 * feature levels. Each family row holds six columns, and each column is an ordered list of steps
 * where the first that holds gives the code. Lookup picks the first row whose text matches, or
 * else the fallback row, and evaluates every column against the same major number. LightPicture
 * turns a light code into its bar picture.
 */
#include "check/ModelTable.h"

#include <initializer_list>
#include <vector>

#include "app/Pictures.h"
#include "framework/Text.h"

namespace ModelTable {
namespace {

// One test of a column: M below a bound, M equal to a value, or anything else.
struct Step {
  // Below holds when the major number is less than m, Equals when it is m, and Else always holds;
  // code is the result then.
  enum Kind { Below, Equals, Else } kind;
  std::int64_t m;
  int code;
};
using Column = std::vector<Step>;

constexpr Step Lt(std::int64_t m, int code) { return {Step::Below, m, code}; }
constexpr Step Eq(std::int64_t m, int code) { return {Step::Equals, m, code}; }
constexpr Step Otherwise(int code) { return {Step::Else, 0, code}; }

struct Family {
  const char* text;  // nullptr: the row for every other family text
  Column model, siri, feature, autoUnlock, hevc, externalGraphics;
};

// Built once, on the first call. Because a column stops at its first matching step, bounds must
// rise within it: in MacPro's feature column, major 3 gives 0, 4 gives 1 and 5 gives 2. The
// nullptr row must stay last, since Lookup falls back to back().
const std::vector<Family>& Families() {
  static const std::vector<Family> table = {
      {"MacBookPro", {Lt(9, Red), Otherwise(Green)}, {Lt(9, Red), Otherwise(Green)},
       {Lt(5, 0), Otherwise(2)}, {Lt(10, 0), Otherwise(2)},
       {Lt(6, Red), Lt(13, Yellow), Otherwise(Green)}, {Lt(13, Red), Otherwise(Green)}},
      {"MacBookAir", {Lt(5, Red), Otherwise(Green)}, {Lt(5, Red), Otherwise(Green)},
       {Lt(3, 0), Otherwise(2)}, {Otherwise(0)},
       {Lt(3, Red), Otherwise(Yellow)}, {Lt(8, Red), Otherwise(Yellow)}},
      {"iMac", {Lt(13, Red), Otherwise(Green)}, {Lt(13, Red), Otherwise(Green)},
       {Lt(9, 0), Otherwise(2)}, {Lt(13, 0), Otherwise(2)},
       {Lt(10, Red), Lt(17, Yellow), Otherwise(Green)}, {Lt(18, Red), Otherwise(Green)}},
      {"MacBook", {Lt(8, Red), Otherwise(Green)}, {Lt(8, Red), Otherwise(Green)},
       {Lt(5, 0), Otherwise(2)}, {Lt(8, 0), Otherwise(2)},
       {Lt(6, Red), Lt(9, Yellow), Otherwise(Green)}, {Lt(11, Red), Otherwise(Yellow)}},
      {"MacMini", {Lt(6, Red), Otherwise(Green)}, {Lt(6, Red), Otherwise(Yellow)},
       {Lt(4, 0), Otherwise(2)}, {Lt(7, 0), Otherwise(2)},
       {Lt(4, Red), Otherwise(Yellow)}, {Lt(8, Red), Otherwise(Yellow)}},
      {"MacPro", {Lt(5, Red), Lt(6, Yellow), Otherwise(Green)}, {Lt(6, Red), Otherwise(Yellow)},
       {Lt(4, 0), Eq(4, 1), Otherwise(2)}, {Lt(6, 0), Otherwise(2)},
       {Lt(5, Red), Otherwise(Yellow)}, {Lt(7, Red), Otherwise(Yellow)}},
      {"RackMac", {Otherwise(Red)}, {Otherwise(Red)}, {Otherwise(0)}, {Otherwise(0)},
       {Otherwise(Red)}, {Otherwise(Red)}},
      {"XServe", {Otherwise(Red)}, {Otherwise(Red)}, {Otherwise(2)}, {Otherwise(0)},
       {Otherwise(Red)}, {Otherwise(Red)}},
      {nullptr, {Otherwise(Yellow)}, {Otherwise(Red)}, {Otherwise(1)}, {Otherwise(1)},
       {Otherwise(Red)}, {Otherwise(Red)}},
  };
  return table;
}

// Walks the steps in order and returns the code of the first one that holds.
int Evaluate(const Column& column, std::int64_t m) {
  for (const Step& s : column) {
    if (s.kind == Step::Else || (s.kind == Step::Below && m < s.m) || (s.kind == Step::Equals && m == s.m))
      return s.code;
  }
  return Red;  // every column ends in Else
}

}  // namespace

Verdict Lookup(const std::string& modelType, std::int64_t major) {
  const auto& table = Families();
  // An unmatched text keeps the fallback row: yellow model light, red Siri, HEVC and
  // external-graphics lights, and level 1 for both levels.
  const Family* row = &table.back();
  for (const Family& f : table) {
    // The text check skips the fallback row, which has no text to compare.
    if (f.text && Text::Equals(modelType, f.text)) {
      row = &f;
      break;
    }
  }
  // For example, "MacBookPro" with major 11 gives green model and Siri lights, feature and Auto
  // Unlock level 2, a yellow HEVC light (11 < 13) and a red external-graphics light (11 < 13).
  return {Evaluate(row->model, major),      Evaluate(row->siri, major),
          Evaluate(row->feature, major),    Evaluate(row->autoUnlock, major),
          Evaluate(row->hevc, major),       Evaluate(row->externalGraphics, major)};
}

// A null picture for any code other than 0, 1 or 2.
std::shared_ptr<Picture> LightPicture(std::int64_t code) {
  switch (code) {
    case Red: return Anzeigebalken_rot();
    case Yellow: return Anzeigebalken_gelb();
    case Green: return Anzeigebalken_grun();
    default: return nullptr;
  }
}

}  // namespace ModelTable
