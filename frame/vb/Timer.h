#pragma once
// The runtime's Timer: seconds since local midnight as a single, with fractions of a second.

namespace vb {

float Timer();

}  // namespace vb
