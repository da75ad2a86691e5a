#pragma once
// Small helpers every part of the game may use: callback types, rounding, number and text
// formatting, 2D vectors and angles, index stepping and list cleaning.
//
// F is a namespace rather than a class so that its members can live in several headers: the
// screen and UI-rectangle measures reopen it in a header of their own.
//
// Status: here for the design. The game uses the callback types and Roundup (through the
// countdowns of the score tally); the rest is used by its tests only.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eg {
class Behaviour;
class GameObject;
class Transform;
}  // namespace eg

namespace F {

/// A callback without arguments or result.
using Void = std::function<void()>;
/// A callback taking one value of type T, without result. (C++ cannot give an alias template
/// the name of the plain alias above, hence the T.)
template <class T>
using VoidT = std::function<void(T)>;

// Random draws from the current scene's generator. Without a current scene they log
// "_F.Rand: no current scene" and draw nothing (0, false).

/// A float from [0, 1].
float Rand();
/// True with the chance `percent` (a draw strictly below it). A percent above 1 logs
/// "_percent > 1" and still draws.
bool Rand(float percent);
/// (x, y), each drawn from [-1, 1] in that order; not normalised.
eg::Vector2 GetRandomVector();

// Rounding, in single precision. `digits` is the number of decimal places and may be negative.
// The int forms saturate at the int range (with a log line) instead of overflowing.

/// floor(num * 10^digits) / 10^digits.
float Rounddown(float num, int digits);
/// ceil(num * 10^digits) / 10^digits.
float Roundup(float num, int digits);
/// num * 10^digits rounded to the nearest integer, halves to even, / 10^digits.
float Round(float num, int digits);
/// floor(num).
int Rounddown(float num);
/// ceil(num); the rounding of the score tally's count-up.
int Roundup(float num);
/// Nearest integer, halves to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
int Round(float num);

// Text. Lengths and positions count bytes; the game's texts are ASCII.

/// `num` with its digits in groups of three separated by commas, minus sign for negatives:
/// -1234567 gives "-1,234,567".
std::string AddComma(int num);
/// The first `maxLength` characters, or all of `value` when it is no longer. A negative
/// `maxLength` logs "Left: maxLength < 0" and gives "".
std::string Left(std::string_view value, int maxLength);
/// All of `value` when it is empty or `maxLength` is at least its length; otherwise the
/// `maxLength` characters from `startNum` (0-based). Past the end it gives what is there (""
/// from beyond the end) and logs "Mid: past the end"; a negative argument logs
/// "Mid: negative argument" and gives "".
std::string Mid(std::string_view value, int startNum, int maxLength);

// Vectors and angles. Degrees; angle 0 points along +x, counter-clockwise positive.

/// (-v.x, v.y).
eg::Vector2 ReverseVectorX(eg::Vector2 v);
/// `v` turned a quarter to the right (clockwise) or to the left.
eg::Vector2 CalculatePerpendicularVector(eg::Vector2 v, bool turnToTheRight);
/// From `current` to `target`.
eg::Vector2 CalculateVector(eg::Vector2 target, eg::Vector2 current);
/// The unit vector at `angle` degrees.
eg::Vector2 CalculateVector(float angle);
/// The unit vector at the rotation's z angle.
eg::Vector2 CalculateVector(eg::Rotation rotation);
/// The direction of `v` in degrees, -180 to 180.
float CalculateAngle(eg::Vector2 v);
/// The rotation's z angle in degrees.
float CalculateAngle(eg::Rotation rotation);
/// The rotation about z that points +x along `v`.
eg::Rotation CalculateRotation(eg::Vector2 v);
/// The rotation about z by `degreeAngle`.
eg::Rotation CalculateRotation(float degreeAngle);
/// `rotation` with its z angle replaced by `degreeAngle`.
eg::Rotation CalculateRotation(eg::Rotation rotation, float degreeAngle);

// Scene objects.

/// Whether `transform` exists, has a parent and has siblings both before and after it.
bool IsInMiddle(const eg::Transform* transform);
/// When IsInMiddle: puts `transform` at `percent` of the way from its previous sibling's world
/// position to its next sibling's.
void SetMiddlePosition(eg::Transform* transform, float percent);
/// The names from the scene root down to `object`, joined with "/": "Level/Tank/Gun".
std::string ScenePath(const eg::GameObject& object);
/// A description of `script` for log lines: its type, its object, `text`, the scene path and
/// the sibling places from the root down.
std::string GoInfo(const eg::Behaviour& script, std::string_view text);
/// One line per level from the scene down to `object`, each "> name" behind four more dashes
/// than the level above, with ": k/n" when n siblings share the name and this is the k-th.
std::string SiblingIndexString(const eg::GameObject& object);

// Index stepping over `count` items (valid indices 0 to count - 1). Misuse is logged and the
// result is still a usable index.

/// The index after `index`, wrapping to 0. Out of range logs "NextIndex: index > count",
/// "NextIndex: index == count" or "NextIndex: index < 0" and gives 0.
int NextIndex(int index, int count);
/// The index before `index`, wrapping to count - 1. A negative index logs
/// "PrevIndex: index <= -1" and gives count - 1; an index above the range is not checked.
int PrevIndex(int index, int count);
/// `index` wrapped into [0, count): -1 gives count - 1, count gives 0. A count of 0 or less
/// logs "Index: count <= 0" and gives 0.
int Index(int index, int count);

/// Keeps exactly one of two flags on. When both are equal, the one that was not on last time
/// is switched on and the other off; when only `a` is on, `last_is_a` becomes true.
void TwoBoolSwitcher(bool& a, bool& b, bool& last_is_a);

/// Removes every empty entry (null pointer, empty handle) of `list`, keeping the order of the
/// rest; nothing when `list` is null.
template <class T>
void ClearNull(std::vector<T>* list) {
  if (!list) return;
  std::erase_if(*list, [](const T& entry) { return !entry; });
}

}  // namespace F
