// Matrix products, normalisation and the quadratic solver of the ray tracer.
#include "quillmark/raytrace/math.h"

#include <cmath>

namespace quillmark {
namespace raytrace {

double Vector::length() const { return std::sqrt(x * x + y * y + z * z); }

void Vector::normalize() {
  const double squared = x * x + y * y + z * z;
  if (!(squared > 1e-16)) return;
  const double len = std::sqrt(squared);
  x /= len;
  y /= len;
  z /= len;
}

Matrix::Matrix() {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0 : 0.0;
  }
}

Matrix Matrix::operator*(const Matrix& o) const {
  Matrix p;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[r][k] * o.m[k][c];
      p.m[r][c] = sum;
    }
  }
  return p;
}

Point Matrix::operator*(const Point& p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector Matrix::operator*(const Vector& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]};
}

Matrix Matrix::transposed() const {
  Matrix t;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) t.m[r][c] = m[c][r];
  }
  return t;
}

Vector operator*(const Vector& v, const Matrix& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

double quadratic(double a, double b, double c) {
  const double disc = b * b - 4 * a * c;
  if (!(disc >= 0)) return 0.0;
  const double root = std::sqrt(disc);
  const double t1 = (-b - root) / (2 * a);
  if (t1 > 1e-8) return t1;
  const double t2 = (root - b) / (2 * a);
  if (t2 > 1e-8) return t2;
  return -1.0;
}

std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "[" << p.x << ", " << p.y << ", " << p.z << "]";
}

std::ostream& operator<<(std::ostream& os, const Vector& v) {
  return os << "[" << v.x << ", " << v.y << ", " << v.z << "]";
}

}  // namespace raytrace
}  // namespace quillmark
