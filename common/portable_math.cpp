#include "common/portable_math.h"

#include <cmath>
#include <numbers>

namespace avn::common {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kHalfPi = kPi / 2;
// pi/2 in three parts of 32 significant bits or fewer, so that a whole
// number of quarter turns times the first two is exact and an angle far
// from zero keeps its precision when the turns are taken off.
constexpr long double kHalfPiHigh = 1.570796326734125614166259765625L;
constexpr long double kHalfPiMiddle = 6.077100506303965976595549136618501506745815277099609375e-11L;
constexpr long double kHalfPiLow = 2.0222662487959507323996846200947577164762024039082e-21L;

// atan(t) for |t| <= tan(pi/12) by its series, whose terms shrink by t^2
// (at most 0.072) each: twenty terms are well past long double's precision.
long double AtanSeries(long double t) {
  const long double t2 = t * t;
  long double power = t;
  long double sum = 0;
  for (int n = 0; n < 20; ++n) {
    const long double term = power / static_cast<long double>(2 * n + 1);
    sum += (n % 2 == 0) ? term : -term;
    power *= t2;
  }
  return sum;
}

// atan(x) for 0 <= x <= 1.
long double AtanUnit(long double x) {
  // Above tan(pi/12), atan(x) = pi/6 + atan((x sqrt3 - 1) / (x + sqrt3)).
  constexpr long double kTanPiOver12 = 0.26794919243112270647L;
  if (x <= kTanPiOver12) return AtanSeries(x);
  const long double root3 = std::sqrt(3.0L);
  return kPi / 6 + AtanSeries((x * root3 - 1) / (x + root3));
}

// atan(x) for x >= 0.
long double AtanPositive(long double x) {
  if (x > 1) return kHalfPi - AtanUnit(1 / x);
  return AtanUnit(x);
}

// sin(r) and cos(r) for |r| <= pi/4 by their series.
long double SinSeries(long double r) {
  const long double r2 = r * r;
  long double term = r;
  long double sum = r;
  for (int n = 1; n < 14; ++n) {
    term = -term * r2 / static_cast<long double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

long double CosSeries(long double r) {
  const long double r2 = r * r;
  long double term = 1;
  long double sum = 1;
  for (int n = 1; n < 14; ++n) {
    term = -term * r2 / static_cast<long double>((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// sin(a) (cosine: the quarter turn after it) as the series of a less the
// nearest multiple of pi/2.
long double SinQuarter(long double a, int quarterShift) {
  const long double turns = std::nearbyint(a / kHalfPi);
  const long double r =
      ((a - turns * kHalfPiHigh) - turns * kHalfPiMiddle) - turns * kHalfPiLow;
  const long long q = (static_cast<long long>(turns) + quarterShift) % 4;
  switch ((q + 4) % 4) {
    case 0: return SinSeries(r);
    case 1: return CosSeries(r);
    case 2: return -SinSeries(r);
    default: return -CosSeries(r);
  }
}

}  // namespace

long double Atan2L(long double y, long double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
  if (x == 0) return std::copysign(kHalfPi, y);
  const long double ay = std::fabs(y);
  const long double ax = std::fabs(x);
  long double angle = 0;
  if (ay == ax) {
    angle = kPi / 4;
  } else if (std::isinf(ay) || std::isinf(ax)) {
    angle = std::isinf(ax) ? (std::isinf(ay) ? kPi / 4 : 0) : kHalfPi;
  } else {
    angle = AtanPositive(ay / ax);
  }
  if (x < 0) angle = ay == ax ? 3 * kPi / 4 : kPi - angle;
  return std::copysign(angle, y);
}

double Atan2(double y, double x) {
  return static_cast<double>(Atan2L(y, x));
}

double Atan(double x) {
  return static_cast<double>(Atan2L(x, 1.0L));
}

double Sin(double a) {
  return static_cast<double>(SinQuarter(a, 0));
}

double Cos(double a) {
  return static_cast<double>(SinQuarter(a, 1));
}

double Tan(double a) {
  return static_cast<double>(SinQuarter(a, 0) / SinQuarter(a, 1));
}

}  // namespace avn::common
