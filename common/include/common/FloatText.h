#pragma once

#include <string>

namespace dermaga {

/// The shortest decimal text that reads back as the same float, with a full stop ("0.01").
std::string ShortestFloatText(float value);

/// The double whose shortest text is the float's shortest text, for writers that take doubles
/// (JSON, TOML): 0.01f is written 0.01, not 0.009999999776. It reads back as the same float.
double ShortestFloatDouble(float value);

}  // namespace dermaga
