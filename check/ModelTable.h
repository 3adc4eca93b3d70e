#pragma once
// The table of Mac model families: lights and feature levels by family text and major number.
#include <cstdint>
#include <memory>
#include <string>

class Picture;

namespace ModelTable {

// Light codes share their values with the feature levels: red / not supported, yellow /
// undetermined, green / supported.
enum Code : int { Red = 0, Yellow = 1, Green = 2 };

struct Verdict {
  int ModelLight;
  int SiriLight;
  int FeatureLevel;
  int AutoUnlockLevel;
  int HEVCLight;
  int ExternalGraphicsLight;
};

// The row of the first family equal to modelType (letter case ignored), or the last row when
// none is; each column takes the first of its tests on major that holds.
Verdict Lookup(const std::string& modelType, std::int64_t major);

// The traffic-light picture of a code: red, yellow or green; nil for any other value.
std::shared_ptr<Picture> LightPicture(std::int64_t code);

}  // namespace ModelTable
