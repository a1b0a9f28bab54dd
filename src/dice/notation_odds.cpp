// The odds of an expression: exact distributions as whole-number weights over a common
// denominator (GMP's big integers), built bottom-up over the parts of the expression. Sums are
// convolutions (long ones as one big-integer product, Kronecker's substitution), keep/drop is
// an order-statistics count over the faces, successes are counted per die, explosions and
// rerolls are followed as chains. What has no exact method here, or would need more than the
// budget of outcome states, is estimated by rolling.

#include <gmpxx.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dice/notation.h"
#include "dice/notation_program.h"

namespace vel::dice {

namespace detail {

struct OddsData {
  NotationError error;
  bool exact = true;
  std::int64_t samples = 0;
  std::string note;
  std::vector<std::int64_t> totals;
  std::vector<mpz_class> ways;
  std::vector<double> percent;
  mpz_class outcomes = 1;
  mpz_class listed = 1;
  double mean = 0;
  double deviation = 0;
  int depth = 0;
};

}  // namespace detail

namespace {

using detail::DiceTerm;
using detail::NodeKind;

// Explosions are followed until less than this chance is left beyond them.
constexpr double kNegligible = 1e-12;

// A distribution: P(v[i]) = w[i] / den. The weights may sum to less than den: the rest is the
// chance of outcomes left out (explosions beyond the depth followed).
struct Dist {
  std::vector<std::int64_t> v;
  std::vector<mpz_class> w;
  mpz_class den = 1;
  std::size_t Size() const { return v.size(); }
};

Dist Point(std::int64_t value) {
  Dist d;
  d.v.push_back(value);
  d.w.emplace_back(1);
  return d;
}

// Weights keyed by total, gathered densely over a known range or in a hash map.
class Tally {
 public:
  Tally(std::int64_t low, std::int64_t high, std::int64_t dense_limit) : low_(low) {
    if (high >= low && high - low < dense_limit)
      dense_.resize(static_cast<std::size_t>(high - low + 1));
  }
  mpz_class& At(std::int64_t value) {
    if (!dense_.empty()) return dense_[static_cast<std::size_t>(value - low_)];
    return sparse_[value];
  }
  Dist Finish(mpz_class den) {
    Dist d;
    d.den = std::move(den);
    if (!dense_.empty()) {
      for (std::size_t i = 0; i < dense_.size(); ++i) {
        if (sgn(dense_[i]) != 0) {
          d.v.push_back(low_ + static_cast<std::int64_t>(i));
          d.w.push_back(std::move(dense_[i]));
        }
      }
      return d;
    }
    std::vector<std::pair<std::int64_t, mpz_class>> pairs(sparse_.begin(), sparse_.end());
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [value, weight] : pairs) {
      if (sgn(weight) == 0) continue;
      d.v.push_back(value);
      d.w.push_back(std::move(weight));
    }
    return d;
  }

 private:
  std::int64_t low_;
  std::vector<mpz_class> dense_;
  std::unordered_map<std::int64_t, mpz_class> sparse_;
};

std::size_t Bits(const mpz_class& x) {
  return sgn(x) == 0 ? 0 : mpz_sizeinbase(x.get_mpz_t(), 2);
}
std::size_t MaxBits(const std::vector<mpz_class>& w) {
  std::size_t bits = 0;
  for (const mpz_class& x : w) bits = std::max(bits, Bits(x));
  return bits;
}

// The product of two polynomials with non-negative coefficients, as one big-integer product:
// each coefficient gets a slot of whole limbs wide enough for any coefficient of the product.
std::vector<mpz_class> DenseProduct(const std::vector<mpz_class>& a,
                                    const std::vector<mpz_class>& b) {
  const std::size_t na = a.size();
  const std::size_t nb = b.size();
  const std::size_t slot_bits =
      MaxBits(a) + MaxBits(b) + static_cast<std::size_t>(std::bit_width(std::min(na, nb))) + 1;
  const std::size_t limbs = (slot_bits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  const auto pack = [limbs](const std::vector<mpz_class>& p, std::vector<mp_limb_t>& buffer) {
    buffer.assign(p.size() * limbs + 1, 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
      const std::size_t n = mpz_size(p[i].get_mpz_t());
      if (n > 0)
        std::memcpy(&buffer[i * limbs], mpz_limbs_read(p[i].get_mpz_t()), n * sizeof(mp_limb_t));
    }
  };
  std::vector<mp_limb_t> pa;
  std::vector<mp_limb_t> pb;
  pack(a, pa);
  mpz_t x;
  mpz_t y;
  mpz_roinit_n(x, pa.data(), static_cast<mp_size_t>(pa.size()));
  mpz_class product;
  if (&a == &b) {
    mpz_mul(product.get_mpz_t(), x, x);
  } else {
    pack(b, pb);
    mpz_roinit_n(y, pb.data(), static_cast<mp_size_t>(pb.size()));
    mpz_mul(product.get_mpz_t(), x, y);
  }
  const mp_limb_t* p = mpz_limbs_read(product.get_mpz_t());
  const std::size_t pn = mpz_size(product.get_mpz_t());
  std::vector<mpz_class> c(na + nb - 1);
  for (std::size_t k = 0; k < c.size(); ++k) {
    const std::size_t from = k * limbs;
    if (from >= pn) break;
    std::size_t n = std::min(limbs, pn - from);
    while (n > 0 && p[from + n - 1] == 0) --n;
    if (n == 0) continue;
    mp_limb_t* out = mpz_limbs_write(c[k].get_mpz_t(), static_cast<mp_size_t>(n));
    std::memcpy(out, p + from, n * sizeof(mp_limb_t));
    mpz_limbs_finish(c[k].get_mpz_t(), static_cast<mp_size_t>(n));
  }
  return c;
}

class Engine {
 public:
  Engine(const detail::Program& program, const OddsOptions& options)
      : program_(program), max_states_(std::max<std::int64_t>(options.max_states, 16)) {
    // Time and memory go with the bits the weights take, not only with their number.
    max_bits_ = max_states_ * 16;
    max_work_ = max_states_ * 256;
  }

  // Why the odds could not be exact; empty while they are.
  std::string why;
  NotationError error;
  int depth = 0;

  bool Eval(std::uint32_t index, Dist& out) {
    const detail::Node& node = program_.nodes[index];
    switch (node.kind) {
      case NodeKind::Constant:
        out = Point(node.value);
        return true;
      case NodeKind::Dice:
        return TermOdds(program_.terms[node.a], out);
      case NodeKind::Parens:
      case NodeKind::Floor:
      case NodeKind::Ceil:
      case NodeKind::Round:
        return Eval(node.a, out);
      case NodeKind::Negate:
      case NodeKind::Abs: {
        Dist a;
        if (!Eval(node.a, a)) return false;
        const bool negate = node.kind == NodeKind::Negate;
        return Map(a, out, [negate](std::int64_t v, bool& ok) {
          ok = v != INT64_MIN;
          return negate || v < 0 ? -v : v;
        });
      }
      case NodeKind::Group:
        return GroupOdds(program_.groups[node.a], out);
      default:
        break;
    }
    Dist a;
    Dist b;
    if (!Eval(node.a, a) || !Eval(node.b, b)) return false;
    switch (node.kind) {
      case NodeKind::Add:
        return Convolve(a, b, out);
      case NodeKind::Subtract: {
        Dist negated;
        if (!Map(b, negated, [](std::int64_t v, bool& ok) {
              ok = v != INT64_MIN;
              return -v;
            })) {
          return false;
        }
        return Convolve(a, negated, out);
      }
      case NodeKind::Min:
      case NodeKind::Max:
        out = Extreme({&a, &b}, node.kind == NodeKind::Max);
        return Check(out);
      case NodeKind::Divide:
        for (const std::int64_t v : b.v) {
          if (v == 0) {
            error = {node.column, "division by zero"};
            return false;
          }
        }
        [[fallthrough]];
      default:
        return Pairwise(a, b, out, [&node](std::int64_t x, std::int64_t y, bool& ok) {
          std::int64_t r = 0;
          if (node.kind == NodeKind::Multiply) {
            ok = !__builtin_mul_overflow(x, y, &r);
            return r;
          }
          ok = !(x == INT64_MIN && y == -1);
          return ok ? detail::DivideRounded(x, y, node.rounding) : 0;
        });
    }
  }

 private:
  const detail::Program& program_;
  std::int64_t max_states_;
  std::int64_t max_bits_;
  std::int64_t max_work_;
  std::int64_t work_ = 0;

  bool Exceeded() {
    if (why.empty()) {
      why =
          "the exact odds would need more than " + std::to_string(max_states_) + " outcome states";
    }
    return false;
  }
  bool Unsupported(const char* what) {
    if (why.empty()) why = std::string("no exact odds for ") + what;
    return false;
  }
  bool Spend(std::int64_t work) {
    if (__builtin_add_overflow(work_, work, &work_)) work_ = INT64_MAX;
    return work_ <= max_work_ || Exceeded();
  }
  // A product of counts, at most INT64_MAX.
  static std::int64_t Saturated(std::initializer_list<std::int64_t> factors) {
    std::int64_t product = 1;
    for (const std::int64_t f : factors) {
      if (__builtin_mul_overflow(product, f, &product)) return INT64_MAX;
    }
    return product;
  }
  // A distribution within the budget of states and bits.
  bool Check(const Dist& d) {
    if (static_cast<std::int64_t>(d.Size()) > max_states_) return Exceeded();
    const auto bits = static_cast<std::int64_t>(d.Size()) *
                      static_cast<std::int64_t>(std::max<std::size_t>(Bits(d.den), 64));
    return bits <= max_bits_ || Exceeded();
  }
  std::int64_t Limbs(const mpz_class& x) const {
    return static_cast<std::int64_t>(mpz_size(x.get_mpz_t())) + 1;
  }

  template <class F>
  bool Map(const Dist& a, Dist& out, F f) {
    std::vector<std::pair<std::int64_t, std::size_t>> mapped;
    mapped.reserve(a.Size());
    for (std::size_t i = 0; i < a.Size(); ++i) {
      bool ok = true;
      const std::int64_t v = f(a.v[i], ok);
      if (!ok) return Exceeded();
      mapped.emplace_back(v, i);
    }
    std::sort(mapped.begin(), mapped.end());
    Dist d;
    d.den = a.den;
    for (const auto& [v, i] : mapped) {
      if (!d.v.empty() && d.v.back() == v) {
        d.w.back() += a.w[i];
      } else {
        d.v.push_back(v);
        d.w.push_back(a.w[i]);
      }
    }
    out = std::move(d);
    return true;
  }

  // Map for a function of the value alone.
  template <class F>
  bool Valued(const Dist& a, F f, Dist& out) {
    return Map(a, out, [&f](std::int64_t v, bool& ok) {
      ok = true;
      return f(v);
    });
  }

  template <class F>
  bool Pairwise(const Dist& a, const Dist& b, Dist& out, F f) {
    const auto pairs = static_cast<std::int64_t>(a.Size()) * static_cast<std::int64_t>(b.Size());
    if (pairs > max_states_ || !Spend(pairs * (Limbs(a.den) + Limbs(b.den)))) return Exceeded();
    // The range of the results, for a dense tally when it is small.
    std::int64_t low = INT64_MAX;
    std::int64_t high = INT64_MIN;
    std::vector<std::int64_t> results(static_cast<std::size_t>(pairs));
    std::size_t k = 0;
    for (const std::int64_t x : a.v) {
      for (const std::int64_t y : b.v) {
        bool ok = true;
        const std::int64_t r = f(x, y, ok);
        if (!ok) return Exceeded();
        results[k++] = r;
        low = std::min(low, r);
        high = std::max(high, r);
      }
    }
    Tally tally(low, high, max_states_);
    k = 0;
    for (std::size_t i = 0; i < a.Size(); ++i) {
      for (std::size_t j = 0; j < b.Size(); ++j) {
        mpz_addmul(tally.At(results[k++]).get_mpz_t(), a.w[i].get_mpz_t(), b.w[j].get_mpz_t());
      }
    }
    out = tally.Finish(a.den * b.den);
    return Check(out);
  }

  bool Convolve(const Dist& a, const Dist& b, Dist& out) {
    if (a.Size() == 0 || b.Size() == 0) {
      out = Dist{};
      out.den = a.den * b.den;
      return true;
    }
    std::int64_t low = 0;
    std::int64_t high = 0;
    if (__builtin_add_overflow(a.v.front(), b.v.front(), &low) ||
        __builtin_add_overflow(a.v.back(), b.v.back(), &high)) {
      return Exceeded();
    }
    const auto na = static_cast<std::int64_t>(a.Size());
    const auto nb = static_cast<std::int64_t>(b.Size());
    const __int128 range_a = static_cast<__int128>(a.v.back()) - a.v.front() + 1;
    const __int128 range_b = static_cast<__int128>(b.v.back()) - b.v.front() + 1;
    const bool dense =
        range_a <= 2 * na + 64 && range_b <= 2 * nb + 64 && range_a + range_b <= max_states_;
    if (dense && na * nb > 1024) {
      const auto spread = [](const Dist& d, __int128 range) {
        std::vector<mpz_class> p(static_cast<std::size_t>(range));
        for (std::size_t i = 0; i < d.Size(); ++i)
          p[static_cast<std::size_t>(d.v[i] - d.v.front())] = d.w[i];
        return p;
      };
      const std::vector<mpz_class> pa = spread(a, range_a);
      const std::int64_t limbs = static_cast<std::int64_t>(MaxBits(a.w) / GMP_NUMB_BITS + 1) +
                                 static_cast<std::int64_t>(MaxBits(b.w) / GMP_NUMB_BITS + 1);
      const auto size = static_cast<std::int64_t>(range_a + range_b);
      if (size * limbs * GMP_NUMB_BITS > max_bits_ || !Spend(size * limbs * 8)) return Exceeded();
      std::vector<mpz_class> product;
      if (&a == &b) {
        product = DenseProduct(pa, pa);
      } else {
        product = DenseProduct(pa, spread(b, range_b));
      }
      Dist d;
      d.den = a.den * b.den;
      for (std::size_t i = 0; i < product.size(); ++i) {
        if (sgn(product[i]) == 0) continue;
        d.v.push_back(low + static_cast<std::int64_t>(i));
        d.w.push_back(std::move(product[i]));
      }
      out = std::move(d);
      return Check(out);
    }
    return Pairwise(a, b, out, [](std::int64_t x, std::int64_t y, bool& ok) {
      std::int64_t r = 0;
      ok = !__builtin_add_overflow(x, y, &r);
      return r;
    });
  }

  bool Power(const Dist& g, int n, Dist& out) {
    Dist result = Point(0);
    Dist base = g;
    while (n > 0) {
      if ((n & 1) != 0) {
        Dist next;
        if (!Convolve(result, base, next)) return false;
        result = std::move(next);
      }
      n >>= 1;
      if (n > 0) {
        Dist squared;
        if (!Convolve(base, base, squared)) return false;
        base = std::move(squared);
      }
    }
    out = std::move(result);
    return true;
  }

  // a and b side by side, over a common denominator (each a part of the same whole).
  bool Mix(const Dist& a, const Dist& b, Dist& out) {
    mpz_class den;
    mpz_lcm(den.get_mpz_t(), a.den.get_mpz_t(), b.den.get_mpz_t());
    const mpz_class fa = den / a.den;
    const mpz_class fb = den / b.den;
    Dist d;
    d.den = den;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.Size() || j < b.Size()) {
      if (j == b.Size() || (i < a.Size() && a.v[i] < b.v[j])) {
        d.v.push_back(a.v[i]);
        d.w.push_back(a.w[i] * fa);
        ++i;
      } else if (i == a.Size() || b.v[j] < a.v[i]) {
        d.v.push_back(b.v[j]);
        d.w.push_back(b.w[j] * fb);
        ++j;
      } else {
        d.v.push_back(a.v[i]);
        d.w.push_back(a.w[i] * fa + b.w[j] * fb);
        ++i;
        ++j;
      }
    }
    out = std::move(d);
    return Check(out) && Spend(static_cast<std::int64_t>(out.Size()) * Limbs(den));
  }

  // The highest (or lowest) of independent values, from their cumulative weights.
  Dist Extreme(const std::vector<const Dist*>& parts, bool highest) {
    std::vector<std::int64_t> values;
    for (const Dist* p : parts) values.insert(values.end(), p->v.begin(), p->v.end());
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (!highest) std::reverse(values.begin(), values.end());
    // For the highest: the weight of "every part at most v"; for the lowest: "at least v".
    std::vector<mpz_class> reach(parts.size());
    std::vector<std::size_t> next(parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k) next[k] = highest ? 0 : parts[k]->Size();
    Dist d;
    d.den = 1;
    for (const Dist* p : parts) d.den *= p->den;
    mpz_class before = 0;
    for (const std::int64_t v : values) {
      mpz_class all = 1;
      for (std::size_t k = 0; k < parts.size(); ++k) {
        const Dist& p = *parts[k];
        if (highest) {
          while (next[k] < p.Size() && p.v[next[k]] <= v) reach[k] += p.w[next[k]++];
        } else {
          while (next[k] > 0 && p.v[next[k] - 1] >= v) reach[k] += p.w[--next[k]];
        }
        all *= reach[k];
      }
      mpz_class weight = all - before;
      if (sgn(weight) != 0) {
        d.v.push_back(v);
        d.w.push_back(std::move(weight));
      }
      before = all;
    }
    if (!highest) {
      std::reverse(d.v.begin(), d.v.end());
      std::reverse(d.w.begin(), d.w.end());
    }
    return d;
  }

  // A count over the faces from the lowest up: states of (dice placed, sum of the scores of
  // those kept), dense, for sums of up to `kept` scores from kept * (lowest score) on.
  struct RankStates {
    std::vector<std::int64_t> scores;
    std::int64_t low = 0;
    std::int64_t width = 0;
    std::vector<mpz_class> current;
    std::vector<mpz_class> next;
    std::size_t At(int placed, std::int64_t s) const {
      return static_cast<std::size_t>(placed * width + s);
    }
    // The sums with all n dice placed, over `den`.
    Dist Finish(int n, mpz_class den) {
      Dist d;
      d.den = std::move(den);
      for (std::int64_t s = 0; s < width; ++s) {
        mpz_class& weight = current[At(n, s)];
        if (sgn(weight) == 0) continue;
        d.v.push_back(s + low);
        d.w.push_back(std::move(weight));
      }
      return d;
    }
  };

  // The states for n dice whose kept ones (`kept` of them) add `score` of their faces; false
  // beyond the budget, for `work` per state.
  template <class Score>
  bool Ranks(const Dist& face, int n, int kept, Score score, std::int64_t work, RankStates& r) {
    std::int64_t low_score = 0;
    std::int64_t high_score = 0;
    r.scores.resize(face.Size());
    for (std::size_t k = 0; k < face.Size(); ++k) {
      r.scores[k] = score(face.v[k]);
      low_score = std::min(low_score, r.scores[k]);
      high_score = std::max(high_score, r.scores[k]);
    }
    const __int128 wide = (static_cast<__int128>(high_score) - low_score) * kept + 1;
    if (wide > max_states_) return Exceeded();
    r.low = low_score * kept;
    r.width = static_cast<std::int64_t>(wide);
    const std::int64_t states = static_cast<std::int64_t>(n + 1) * r.width;
    if (states > max_states_ || !Spend(Saturated({states, work}))) return Exceeded();
    r.current.assign(static_cast<std::size_t>(states), mpz_class{});
    r.next.assign(static_cast<std::size_t>(states), mpz_class{});
    r.current[r.At(0, -r.low)] = 1;
    return true;
  }

  // The k-th order statistics of n independent dice of one distribution: the sum of `score`
  // over the dice whose ranks (0 the lowest) lie in the window. Faces are taken from the lowest
  // up; c dice showing face k take ranks [placed, placed + c).
  template <class Score>
  bool OrderStatistics(const Dist& face, int n, detail::RankWindow window, Score score, Dist& out) {
    const std::size_t faces = face.Size();
    RankStates r;
    if (!Ranks(
            face, n, window.high - window.low, score,
            Saturated({static_cast<std::int64_t>(faces), (n + 2) / 2 + 1, Limbs(face.den) * n + 1}),
            r)) {
      return false;
    }
    // binomial[m][c], and times the face's weight^c for the face at hand.
    std::vector<mpz_class> binomial(static_cast<std::size_t>((n + 1) * (n + 1)));
    for (int m = 0; m <= n; ++m) {
      for (int c = 0; c <= m; ++c) {
        mpz_bin_uiui(binomial[static_cast<std::size_t>(m * (n + 1) + c)].get_mpz_t(),
                     static_cast<unsigned long>(m), static_cast<unsigned long>(c));
      }
    }
    std::vector<mpz_class> powers(static_cast<std::size_t>(n + 1));
    std::vector<mpz_class> factors(binomial.size());
    for (std::size_t k = 0; k < faces; ++k) {
      powers[0] = 1;
      for (int c = 1; c <= n; ++c) powers[c] = powers[c - 1] * face.w[k];
      // The ways to give c of the m dice left this face.
      for (int m = 0; m <= n; ++m) {
        for (int c = 0; c <= m; ++c) {
          const auto i = static_cast<std::size_t>(m * (n + 1) + c);
          mpz_mul(factors[i].get_mpz_t(), binomial[i].get_mpz_t(), powers[c].get_mpz_t());
        }
      }
      for (mpz_class& x : r.next) x = 0;
      const bool last = k + 1 == faces;
      for (int placed = 0; placed <= n; ++placed) {
        for (std::int64_t s = 0; s < r.width; ++s) {
          const mpz_class& here = r.current[r.At(placed, s)];
          if (sgn(here) == 0) continue;
          for (int c = last ? n - placed : 0; c <= n - placed; ++c) {
            const int from = std::max(placed, window.low);
            const int to = std::min(placed + c, window.high);
            const int taken = to > from ? to - from : 0;
            const std::int64_t s2 = s + taken * r.scores[k];
            const auto i = static_cast<std::size_t>((n - placed) * (n + 1) + c);
            mpz_addmul(r.next[r.At(placed + c, s2)].get_mpz_t(), here.get_mpz_t(),
                       factors[i].get_mpz_t());
          }
        }
      }
      std::swap(r.current, r.next);
    }
    mpz_class den;
    mpz_pow_ui(den.get_mpz_t(), face.den.get_mpz_t(), static_cast<unsigned long>(n));
    out = r.Finish(n, std::move(den));
    return Check(out);
  }

  // One roll of the term's die: its faces after min and max, then its rerolls.
  bool RollOdds(const DiceTerm& term, Dist& out) {
    std::vector<std::int32_t> faces = term.Faces();
    const auto sides = static_cast<std::int64_t>(faces.size());
    if (sides > max_states_) return Exceeded();
    for (std::int32_t& f : faces) f = term.Clamp(f);
    Dist f;
    f.den = sides;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      if (!f.v.empty() && f.v.back() == faces[i]) {
        ++f.w.back();
      } else {
        f.v.push_back(faces[i]);
        f.w.emplace_back(1);
      }
    }
    if (term.reroll == detail::RerollKind::None) {
      out = std::move(f);
      return true;
    }
    // The weight of the faces that are rerolled.
    mpz_class rerolled = 0;
    for (std::size_t i = 0; i < f.Size(); ++i) {
      if (term.Rerolls(f.v[i])) rerolled += f.w[i];
    }
    Dist d;
    if (term.reroll == detail::RerollKind::Once) {
      // Kept at once, or rerolled and then whatever comes.
      d.den = f.den * f.den;
      for (std::size_t i = 0; i < f.Size(); ++i) {
        d.v.push_back(f.v[i]);
        d.w.push_back(f.w[i] * ((term.Rerolls(f.v[i]) ? 0 : f.den) + rerolled));
      }
      out = std::move(d);
      return true;
    }
    const double q = mpq_class(rerolled, f.den).get_d();
    if (static_cast<double>(term.count) * std::pow(q, kMaxRerollsPerDie) <= kNegligible) {
      // The limit of rerolls is out of reach: rerolled until the face is kept.
      d.den = f.den - rerolled;
      for (std::size_t i = 0; i < f.Size(); ++i) {
        if (term.Rerolls(f.v[i])) continue;
        d.v.push_back(f.v[i]);
        d.w.push_back(f.w[i]);
      }
      out = std::move(d);
      return true;
    }
    // Within reach: up to 100 rerolls, then the last face stays whatever it is.
    mpz_class kept_sum = 0;
    mpz_class term_power = 1;
    for (int j = 0; j <= kMaxRerollsPerDie; ++j) {
      mpz_class t;
      mpz_pow_ui(t.get_mpz_t(), f.den.get_mpz_t(),
                 static_cast<unsigned long>(kMaxRerollsPerDie - j));
      kept_sum += term_power * t;
      term_power *= rerolled;
    }
    mpz_class last;
    mpz_pow_ui(last.get_mpz_t(), rerolled.get_mpz_t(), kMaxRerollsPerDie);
    mpz_pow_ui(d.den.get_mpz_t(), f.den.get_mpz_t(), kMaxRerollsPerDie + 1);
    for (std::size_t i = 0; i < f.Size(); ++i) {
      d.v.push_back(f.v[i]);
      d.w.push_back(f.w[i] * (term.Rerolls(f.v[i]) ? last : kept_sum));
    }
    out = std::move(d);
    return true;
  }

  // Splits a roll by the explosion point.
  static void Split(const Dist& roll, const detail::ComparePoint& point, Dist& meets, Dist& rest) {
    meets = Dist{};
    rest = Dist{};
    meets.den = roll.den;
    rest.den = roll.den;
    for (std::size_t i = 0; i < roll.Size(); ++i) {
      Dist& side = point.Meets(roll.v[i]) ? meets : rest;
      side.v.push_back(roll.v[i]);
      side.w.push_back(roll.w[i]);
    }
  }

  // One die with its explosions as the sum over its chain of rolls: the first roll counts
  // `first`, every later one `later` (a penetrating roll one less); an exploding roll adds the
  // rest of the chain. Followed to `chain_depth` explosions; at the limit the last roll stays.
  template <class FirstValue, class LaterValue>
  bool Chain(const Dist& roll, const detail::ComparePoint& point, int chain_depth, FirstValue first,
             LaterValue later, Dist& out) {
    Dist meets;
    Dist rest;
    Split(roll, point, meets, rest);
    const bool at_limit = chain_depth == kMaxExplosionsPerDie;
    Dist first_meets;
    Dist first_rest;
    Dist later_meets;
    Dist later_rest;
    Dist later_all;
    if (!Valued(meets, first, first_meets) || !Valued(rest, first, first_rest) ||
        !Valued(meets, later, later_meets) || !Valued(rest, later, later_rest) ||
        !Valued(roll, later, later_all)) {
      return false;
    }
    if (chain_depth == 0) {
      out = first_rest;
      return true;
    }
    // From the second roll on: sum over j < depth - 1 of meets^j * rest, plus
    // meets^(depth - 1) * the last roll (all of it at the limit, else only what stops).
    Dist series;
    Dist power;
    if (!Geometric(later_meets, chain_depth - 1, series, power)) return false;
    Dist stopped;
    Dist last;
    Dist later_chain;
    if (!Convolve(series, later_rest, stopped) ||
        !Convolve(power, at_limit ? later_all : later_rest, last) ||
        !Mix(stopped, last, later_chain)) {
      return false;
    }
    Dist exploded;
    return Convolve(first_meets, later_chain, exploded) && Mix(first_rest, exploded, out);
  }

  // series = the sum of m^j for j < n (each over its own denominator), power = m^n; by halves,
  // so that a chain of 100 explosions takes a handful of products.
  bool Geometric(const Dist& m, int n, Dist& series, Dist& power) {
    if (n == 0) {
      series = Dist{};
      power = Point(0);
      return true;
    }
    Dist half_series;
    Dist half_power;
    if (n % 2 == 1) {
      if (!Geometric(m, n - 1, half_series, half_power)) return false;
      // series(n) = 1 + m * series(n - 1), power(n) = m * power(n - 1).
      Dist shifted;
      return Convolve(m, half_series, shifted) && Mix(Point(0), shifted, series) &&
             Convolve(m, half_power, power);
    }
    if (!Geometric(m, n / 2, half_series, half_power)) return false;
    // series(2k) = series(k) + m^k * series(k), power(2k) = (m^k)^2.
    Dist shifted;
    return Convolve(half_power, half_series, shifted) && Mix(half_series, shifted, series) &&
           Convolve(half_power, half_power, power);
  }

  // How many explosions per die the odds follow: until less than kNegligible is left for the
  // term, at most to the explosion limit.
  int ChainDepth(const Dist& roll, const detail::ComparePoint& point, int dice) {
    mpz_class meets = 0;
    for (std::size_t i = 0; i < roll.Size(); ++i) {
      if (point.Meets(roll.v[i])) meets += roll.w[i];
    }
    if (sgn(meets) == 0) return 0;
    const double q = mpq_class(meets, roll.den).get_d();
    double left = std::max(dice, 1) * q;
    int d = 0;
    while (d < kMaxExplosionsPerDie && left > kNegligible) {
      left *= q;
      ++d;
    }
    return d;
  }

  bool TermOdds(const DiceTerm& term, Dist& out) {
    if (term.count == 0) {
      out = Point(0);
      return true;
    }
    if (term.unique) return UniqueOdds(term, out);
    Dist roll;
    if (!RollOdds(term, roll)) return false;
    const detail::Counting& counting = term.counting;
    const auto score = [&counting](std::int64_t v) -> std::int64_t { return counting.Score(v); };
    const auto value = [](std::int64_t v) { return v; };
    const detail::RankWindow window = detail::WindowFor(term.keep, term.count);
    const bool keeps = window.low > 0 || window.high < term.count;

    Dist die = roll;
    if (term.explode != detail::ExplodeKind::None) {
      const int chain_depth = ChainDepth(roll, term.explode_point, term.count);
      depth = std::max(depth, chain_depth);
      if (term.explode == detail::ExplodeKind::Compound) {
        if (!Chain(roll, term.explode_point, chain_depth, value, value, die)) return false;
      } else {
        // Every roll of the chain is a die of its own.
        if (!term.keep.empty()) return Unsupported("keep or drop among exploding dice");
        const std::int64_t less = term.explode == detail::ExplodeKind::Penetrate ? 1 : 0;
        Dist chain;
        const bool ok = counting.successes
                            ? Chain(
                                  roll, term.explode_point, chain_depth, score,
                                  [&](std::int64_t v) { return score(v - less); }, chain)
                            : Chain(
                                  roll, term.explode_point, chain_depth, value,
                                  [less](std::int64_t v) { return v - less; }, chain);
        return ok && Power(chain, term.count, out);
      }
    }
    if (keeps) {
      return counting.successes ? OrderStatistics(die, term.count, window, score, out)
                                : OrderStatistics(die, term.count, window, value, out);
    }
    if (counting.successes) {
      Dist scored;
      return Valued(die, score, scored) && Power(scored, term.count, out);
    }
    return Power(die, term.count, out);
  }

  // Unique faces: with every face equally likely and rerolls that reach a new face, the dice
  // show a random set of different faces, every set as likely as another; counted by face from
  // the lowest up, each face taken by at most one die.
  bool UniqueOdds(const DiceTerm& term, Dist& out) {
    if (term.explode != detail::ExplodeKind::None || term.reroll == detail::RerollKind::Once) {
      return Unsupported("unique dice that explode or reroll once");
    }
    Dist roll;
    if (!RollOdds(term, roll)) return false;
    for (const mpz_class& w : roll.w) {
      if (w != roll.w.front()) return Unsupported("unique dice whose faces are not equally likely");
    }
    const auto faces = static_cast<int>(roll.Size());
    const int n = term.count;
    // The chance that some die finds no new face within the rerolls it may make.
    double stuck = 0;
    for (int i = 1; i < n; ++i) {
      stuck += std::pow(static_cast<double>(i) / faces, kMaxRerollsPerDie);
    }
    if (stuck > kNegligible) return Unsupported("unique dice that may run out of rerolls");
    const detail::RankWindow window = detail::WindowFor(term.keep, n);
    const detail::Counting& counting = term.counting;
    RankStates r;
    const auto score = [&counting](std::int64_t v) {
      return counting.successes ? counting.Score(v) : v;
    };
    if (!Ranks(roll, n, window.high - window.low, score, static_cast<std::int64_t>(faces) * 2, r)) {
      return false;
    }
    // Each face is shown by no die or by one, which takes the next rank.
    for (std::size_t k = 0; k < roll.Size(); ++k) {
      r.next = r.current;
      for (int placed = 0; placed < n; ++placed) {
        const bool taken = placed >= window.low && placed < window.high;
        for (std::int64_t s = 0; s < r.width; ++s) {
          const mpz_class& here = r.current[r.At(placed, s)];
          if (sgn(here) == 0) continue;
          r.next[r.At(placed + 1, s + (taken ? r.scores[k] : 0))] += here;
        }
      }
      std::swap(r.current, r.next);
    }
    mpz_class sets;
    mpz_bin_uiui(sets.get_mpz_t(), static_cast<unsigned long>(faces),
                 static_cast<unsigned long>(n));
    out = r.Finish(n, std::move(sets));
    return Check(out);
  }

  static bool Same(const Dist& a, const Dist& b) {
    return a.v == b.v && a.w == b.w && a.den == b.den;
  }

  bool GroupOdds(const detail::Group& group, Dist& out) {
    std::vector<Dist> parts(group.parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!Eval(group.parts[i], parts[i])) return false;
    }
    const auto m = static_cast<int>(parts.size());
    const detail::Counting& counting = group.counting;
    const auto score = [&counting](std::int64_t v) -> std::int64_t { return counting.Score(v); };
    const detail::RankWindow window = detail::WindowFor(group.keep, m);
    const bool keeps = window.low > 0 || window.high < m;
    if (!keeps) {
      Dist total = Point(0);
      for (Dist& part : parts) {
        Dist counted;
        if (counting.successes) {
          if (!Valued(part, score, counted)) return false;
        } else {
          counted = std::move(part);
        }
        Dist next;
        if (!Convolve(total, counted, next)) return false;
        total = std::move(next);
      }
      out = std::move(total);
      return true;
    }
    const bool alike = std::all_of(parts.begin(), parts.end(),
                                   [&](const Dist& p) { return Same(p, parts.front()); });
    if (alike) {
      return counting.successes
                 ? OrderStatistics(parts.front(), m, window, score, out)
                 : OrderStatistics(
                       parts.front(), m, window, [](std::int64_t v) { return v; }, out);
    }
    if (window.high - window.low == 1 && (window.low == 0 || window.high == m)) {
      std::vector<const Dist*> pointers;
      for (const Dist& p : parts) pointers.push_back(&p);
      Dist extreme = Extreme(pointers, window.high == m);
      if (!counting.successes) {
        out = std::move(extreme);
        return Check(out);
      }
      return Valued(extreme, score, out);
    }
    return EveryCombination(parts, window, group.counting, out);
  }

  // Groups of different parts with a general keep/drop: every combination of their totals.
  bool EveryCombination(const std::vector<Dist>& parts, detail::RankWindow window,
                        const detail::Counting& counting, Dist& out) {
    std::int64_t combinations = 1;
    mpz_class den = 1;
    for (const Dist& p : parts) {
      if (p.Size() == 0) {
        out = Dist{};
        return true;
      }
      combinations *= static_cast<std::int64_t>(p.Size());
      if (combinations > max_states_) return Exceeded();
      den *= p.den;
    }
    if (!Spend(combinations * static_cast<std::int64_t>(parts.size()) * 4)) return false;
    std::vector<std::size_t> index(parts.size(), 0);
    std::vector<std::int64_t> values(parts.size());
    std::vector<std::pair<std::int64_t, mpz_class>> results;
    results.reserve(static_cast<std::size_t>(combinations));
    for (;;) {
      mpz_class weight = 1;
      for (std::size_t k = 0; k < parts.size(); ++k) {
        values[k] = parts[k].v[index[k]];
        weight *= parts[k].w[index[k]];
      }
      std::sort(values.begin(), values.end());
      std::int64_t total = 0;
      for (int r = window.low; r < window.high; ++r) {
        const std::int64_t v = values[static_cast<std::size_t>(r)];
        if (__builtin_add_overflow(total, counting.successes ? counting.Score(v) : v, &total)) {
          return Exceeded();
        }
      }
      results.emplace_back(total, std::move(weight));
      std::size_t k = 0;
      while (k < parts.size() && ++index[k] == parts[k].Size()) index[k++] = 0;
      if (k == parts.size()) break;
    }
    std::sort(results.begin(), results.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Dist d;
    d.den = den;
    for (auto& [v, w] : results) {
      if (!d.v.empty() && d.v.back() == v) {
        d.w.back() += w;
      } else {
        d.v.push_back(v);
        d.w.push_back(std::move(w));
      }
    }
    out = std::move(d);
    return Check(out);
  }
};

std::string ReducedFraction(const mpz_class& numerator, const mpz_class& denominator) {
  mpq_class q(numerator, denominator);
  q.canonicalize();
  return q.get_str();
}

double Ratio(const mpz_class& numerator, const mpz_class& denominator) {
  return mpq_class(numerator, denominator).get_d();
}

void Summarise(detail::OddsData& data) {
  data.listed = 0;
  mpz_class sum = 0;
  mpz_class squares = 0;
  data.percent.clear();
  for (std::size_t i = 0; i < data.totals.size(); ++i) {
    const mpz_class v(static_cast<long>(data.totals[i]));
    data.listed += data.ways[i];
    sum += data.ways[i] * v;
    squares += data.ways[i] * v * v;
    // Counted rolls fit a double; exact weights may not.
    data.percent.push_back(data.exact ? 100.0 * Ratio(data.ways[i], data.outcomes)
                                      : 100.0 * data.ways[i].get_d() / data.outcomes.get_d());
  }
  if (sgn(data.listed) == 0) return;
  // Over the outcomes listed: mean = sum / n, variance = (n * squares - sum^2) / n^2.
  data.mean = mpq_class(sum, data.listed).get_d();
  const mpz_class n = data.listed;
  const mpq_class variance(n * squares - sum * sum, n * n);
  data.deviation = std::sqrt(std::max(0.0, variance.get_d()));
}

}  // namespace

struct OddsBuilder {
  static Odds Make(const Expression& expression, const OddsOptions& options) {
    const detail::Program& program = *expression.program_;
    auto data = std::make_shared<detail::OddsData>();
    Engine engine(program, options);
    Dist dist;
    if (engine.Eval(program.root, dist)) {
      data->totals = std::move(dist.v);
      data->ways = std::move(dist.w);
      data->outcomes = std::move(dist.den);
      data->depth = engine.depth;
      Summarise(*data);
      if (data->listed != data->outcomes && engine.depth > 0) {
        data->note = "explosions followed to " + std::to_string(engine.depth) +
                     " per die; the remaining chance is left out";
      }
    } else if (engine.error.column != 0) {
      data->error = engine.error;
    } else {
      Estimate(expression, options, engine.why, *data);
    }
    Odds odds;
    odds.data_ = std::move(data);
    return odds;
  }

  // The odds from rolling the expression many times: up to max_samples results (a million), or
  // as many as ten times that many dice allow.
  static void Estimate(const Expression& expression, const OddsOptions& options,
                       const std::string& why, detail::OddsData& data) {
    const std::int64_t most_results = std::max<std::int64_t>(options.max_samples, 1);
    const std::int64_t most_dice = most_results * 10;
    Generator random(options.seed);
    RollResult roll;
    std::vector<std::int64_t> totals;
    std::int64_t dice = 0;
    while (static_cast<std::int64_t>(totals.size()) < most_results && dice < most_dice) {
      expression.Roll(random, roll);
      if (!roll.Ok()) {
        data.error = roll.Error();
        return;
      }
      dice += roll.RollDieCalls() + 1;
      totals.insert(totals.end(), roll.Totals().begin(), roll.Totals().end());
    }
    std::sort(totals.begin(), totals.end());
    data.exact = false;
    data.samples = static_cast<std::int64_t>(totals.size());
    data.outcomes = static_cast<long>(data.samples);
    for (std::size_t i = 0; i < totals.size();) {
      std::size_t j = i;
      while (j < totals.size() && totals[j] == totals[i]) ++j;
      data.totals.push_back(totals[i]);
      data.ways.emplace_back(static_cast<long>(j - i));
      i = j;
    }
    const std::int64_t results = data.samples;
    Summarise(data);
    data.note = why + ": estimated from " + std::to_string(results) + " rolls";
  }
};

Odds::Odds() : data_(std::make_shared<detail::OddsData>()) {}
bool Odds::Ok() const {
  return data_->error.column == 0;
}
const NotationError& Odds::Error() const {
  return data_->error;
}
bool Odds::Exact() const {
  return data_->exact;
}
std::int64_t Odds::Samples() const {
  return data_->samples;
}
const std::string& Odds::Note() const {
  return data_->note;
}
std::size_t Odds::Size() const {
  return data_->totals.size();
}
std::int64_t Odds::Total(std::size_t index) const {
  return data_->totals.at(index);
}
double Odds::Percent(std::size_t index) const {
  return data_->percent.at(index);
}
std::string Odds::Fraction(std::size_t index) const {
  return ReducedFraction(data_->ways.at(index), data_->outcomes);
}
std::string Odds::Ways(std::size_t index) const {
  return data_->ways.at(index).get_str();
}
std::string Odds::Outcomes() const {
  return data_->outcomes.get_str();
}
std::int64_t Odds::Min() const {
  return data_->totals.empty() ? 0 : data_->totals.front();
}
std::int64_t Odds::Max() const {
  return data_->totals.empty() ? 0 : data_->totals.back();
}
double Odds::Mean() const {
  return data_->mean;
}
double Odds::StandardDeviation() const {
  return data_->deviation;
}
int Odds::ExplosionDepth() const {
  return data_->depth;
}

Chance Odds::AtLeast(std::int64_t t) const {
  mpz_class ways = 0;
  for (std::size_t i = 0; i < data_->totals.size(); ++i) {
    if (data_->totals[i] >= t) ways += data_->ways[i];
  }
  return {ReducedFraction(ways, data_->outcomes), 100.0 * Ratio(ways, data_->outcomes)};
}

Chance Odds::Remaining() const {
  const mpz_class left = data_->outcomes - data_->listed;
  return {ReducedFraction(left, data_->outcomes), 100.0 * Ratio(left, data_->outcomes)};
}

Odds ComputeOdds(const Expression& expression, const OddsOptions& options) {
  return OddsBuilder::Make(expression, options);
}

}  // namespace vel::dice
