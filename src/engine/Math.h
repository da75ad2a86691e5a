#pragma once
// Small value types of the world: vectors, z rotations and colours. Units are world units and
// degrees; angles are counter-clockwise about the screen normal.

#include <cmath>

namespace eg {

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector2&) const = default;

  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
  constexpr explicit operator Vector2() const { return {x, y}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr bool operator==(const Vector3&) const = default;

  [[nodiscard]] Vector2 xy() const { return {x, y}; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};

inline float Distance(Vector2 a, Vector2 b) {
  return (a - b).magnitude();
}

/// A rotation kept as Euler angles in degrees. The world is flat, so only `z` turns anything;
/// x and y are carried for code that keeps them.
struct Rotation {
  Vector3 euler;

  static constexpr Rotation Euler(float x, float y, float z) { return {{x, y, z}}; }
  static constexpr Rotation identity() { return {}; }
  [[nodiscard]] constexpr Vector3 eulerAngles() const { return euler; }
  /// `v` turned by the z angle.
  [[nodiscard]] Vector2 Rotate(Vector2 v) const {
    const float r = euler.z * 0.017453292f;
    // Most things stand unturned: cos and sin of +-0 are exactly 1 and +-0.
    const float c = r == 0 ? 1.0f : std::cos(r);
    const float s = r == 0 ? r : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
  }
  constexpr Rotation operator*(const Rotation& o) const { return {euler + o.euler}; }
  constexpr bool operator==(const Rotation&) const = default;
};

/// Linear RGBA, each channel 0 to 1.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  // The engine's named colours.
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

}  // namespace eg
