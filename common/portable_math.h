// Trigonometry that gives the same bits on every build of the game: the
// C library's atan2, sin and cos may differ in their last bit between C
// libraries, compilers and optimisation levels, and a battle whose aim
// differs by one bit may part from its replay. These use only the basic
// operations and sqrt, which are exact, in a fixed order, computed in long
// double and rounded once at the end; the results are within a few units
// of the last place of long double, so the double ones round as the C
// library's do.
#pragma once

namespace avn::common {

// The angle of (x, y) in radians, -pi to pi. The axes and the diagonals
// give the rounded multiples of pi exactly, as the C library does.
long double Atan2L(long double y, long double x);
double Atan2(double y, double x);
double Atan(double x);

// Radians.
double Sin(double a);
double Cos(double a);
double Tan(double a);

}  // namespace avn::common
