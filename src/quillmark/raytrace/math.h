// The small linear algebra of the ray tracer: points, vectors, colours, 4 x 4
// matrices and rays, all in double precision, and the quadratic solver the
// curved shapes share. Matrices are row-major and only their upper three rows
// are ever read by the products (there is no homogeneous divide).
#ifndef QUILLMARK_RAYTRACE_MATH_H_
#define QUILLMARK_RAYTRACE_MATH_H_

#include <ostream>

namespace quillmark {
namespace raytrace {

// The smallest hit distance a shape accepts.
constexpr double kEpsilon = 1e-8;

struct Vector {
  double x = 0, y = 0, z = 0;

  Vector() = default;
  Vector(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}

  Vector operator+(const Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector operator-(const Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector operator-() const { return {-x, -y, -z}; }
  Vector operator*(double s) const { return {x * s, y * s, z * s}; }
  double dot(const Vector& o) const { return x * o.x + y * o.y + z * o.z; }
  // this x other.
  Vector cross(const Vector& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  double length() const;
  // Divides by the length when it is above 1e-8; shorter vectors stay as they are.
  void normalize();
  // A normalised copy (same rule).
  Vector normalized() const {
    Vector v = *this;
    v.normalize();
    return v;
  }
};

inline Vector operator*(double s, const Vector& v) { return v * s; }

struct Point {
  double x = 0, y = 0, z = 0;

  Point() = default;
  Point(double px, double py, double pz) : x(px), y(py), z(pz) {}

  Vector operator-(const Point& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Point operator+(const Vector& v) const { return {x + v.x, y + v.y, z + v.z}; }
  Point operator-(const Vector& v) const { return {x - v.x, y - v.y, z - v.z}; }
  // Euclidean distance.
  double distance(const Point& o) const { return (*this - o).length(); }
};

// A colour; nominally 0..1 per channel, never clamped inside the ray tracer.
struct Color {
  double r = 0, g = 0, b = 0;

  Color() = default;
  Color(double cr, double cg, double cb) : r(cr), g(cg), b(cb) {}

  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b}; }
  Color& operator+=(const Color& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    return *this;
  }
  // Component-wise product.
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b}; }
  Color operator*(double s) const { return {r * s, g * s, b * s}; }
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline Color operator*(double s, const Color& c) { return c * s; }

struct Matrix {
  double m[4][4];

  // The identity.
  Matrix();

  Matrix operator*(const Matrix& o) const;
  // Upper three rows of m x (x, y, z, 1): both add the fourth column.
  Point operator*(const Point& p) const;
  Vector operator*(const Vector& v) const;
  Matrix transposed() const;
};

// The row vector (x, y, z) times the upper-left 3 x 3 block of the matrix.
Vector operator*(const Vector& v, const Matrix& m);

struct Ray {
  Point origin;
  Vector direction;  // not necessarily of unit length
  int depth = 0;     // surface interactions that may still spawn secondary rays

  Ray() = default;
  Ray(const Point& o, const Vector& d, int dp) : origin(o), direction(d), depth(dp) {}
};

// The smallest root above 1e-8 of a t^2 + b t + c = 0; 0.0 without a real root
// (a negative or NaN discriminant) and -1.0 when both roots are at or below 1e-8.
double quadratic(double a, double b, double c);

// "[x, y, z]" in the stream's number format.
std::ostream& operator<<(std::ostream& os, const Point& p);
std::ostream& operator<<(std::ostream& os, const Vector& v);

}  // namespace raytrace
}  // namespace quillmark

#endif  // QUILLMARK_RAYTRACE_MATH_H_
