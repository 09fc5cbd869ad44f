// The special operands of the Real80 arithmetic in one place: NaNs, the
// encodings the x87 refuses, infinities, zeros and denormals, settled the way
// the x87 settles them. The operations come here only when an operand is not
// a normal number. Internal.
#pragma once

#include "Real80Rounding.h"

namespace stvor::arithmetic {

// The x87 choice between NaN operands, for a unary operation too (a == b).
Real80 PropagateNaN(Real80 a, Real80 b, unsigned& flags);

// Unsupported encodings and NaNs, which take precedence over everything else.
// Returns true with `z` set when one of them decided the result.
bool InvalidOrNaN(Real80 a, Real80 b, Real80& z, unsigned& flags);

// a + b, a * b and a / b when an operand is not a normal number, with the
// flags they raise.
Flagged AddSpecial(Real80 a, Real80 b);
Flagged MulSpecial(Real80 a, Real80 b);
Flagged DivSpecial(Real80 a, Real80 b);

} // namespace stvor::arithmetic
