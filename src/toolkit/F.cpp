#include "toolkit/F.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

/// 10^digits in single precision.
float TenPower(int digits) {
  return static_cast<float>(std::pow(10.0, digits));
}

/// `value` (already integral) as an int, saturating where it does not fit.
int ToInt(float value, std::string_view who) {
  constexpr float kLimit = 2147483648.0f;  // 2^31
  if (std::isnan(value)) {
    eg::Warn(std::string(who) + ": not a number");
    return 0;
  }
  if (value >= kLimit || value < -kLimit) {
    eg::Warn(std::string(who) + ": value outside the int range");
    return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

/// The current scene's generator, or nullptr (logged) without a scene.
eg::Random* SceneRandom() {
  eg::Scene* scene = eg::Scene::CurrentOrNull();
  if (!scene) {
    eg::Warn("_F.Rand: no current scene");
    return nullptr;
  }
  return &scene->random;
}

/// The class name of `type` without namespaces, as a log line shows it.
std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

/// The transforms from the root down to `object`.
std::vector<const eg::Transform*> PathFromRoot(const eg::GameObject& object) {
  std::vector<const eg::Transform*> path;
  for (const eg::Transform* t = &object.transform(); t; t = t->parent()) path.push_back(t);
  return {path.rbegin(), path.rend()};
}

}  // namespace

namespace F {

float Rand() {
  eg::Random* random = SceneRandom();
  return random ? random->Value() : 0.0f;
}

bool Rand(float percent) {
  if (percent > 1) eg::Warn("_percent > 1");
  eg::Random* random = SceneRandom();
  return random && random->Value() < percent;
}

eg::Vector2 GetRandomVector() {
  eg::Random* random = SceneRandom();
  if (!random) return {};
  const float x = random->Range(-1.0f, 1.0f);
  const float y = random->Range(-1.0f, 1.0f);
  return {x, y};
}

float Rounddown(float num, int digits) {
  const float factor = TenPower(digits);
  return std::floor(num * factor) / factor;
}

float Roundup(float num, int digits) {
  const float factor = TenPower(digits);
  return std::ceil(num * factor) / factor;
}

float Round(float num, int digits) {
  const float factor = TenPower(digits);
  // nearbyint rounds halves to even in the default rounding mode.
  return std::nearbyint(num * factor) / factor;
}

int Rounddown(float num) {
  return ToInt(std::floor(num), "Rounddown");
}

int Roundup(float num) {
  return ToInt(std::ceil(num), "Roundup");
}

int Round(float num) {
  return ToInt(std::nearbyint(num), "Round");
}

std::string AddComma(int num) {
  const int64_t wide = num;  // so that the lowest int can be negated
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string out = num < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Left(std::string_view value, int maxLength) {
  if (maxLength < 0) {
    eg::Warn("Left: maxLength < 0");
    return "";
  }
  return std::string(value.substr(0, static_cast<size_t>(maxLength)));
}

std::string Mid(std::string_view value, int startNum, int maxLength) {
  if (value.empty() || (maxLength >= 0 && static_cast<size_t>(maxLength) >= value.size())) {
    return std::string(value);
  }
  if (startNum < 0 || maxLength < 0) {
    eg::Warn("Mid: negative argument");
    return "";
  }
  const auto start = static_cast<size_t>(startNum);
  const auto length = static_cast<size_t>(maxLength);
  if (start + length > value.size()) {
    eg::Warn("Mid: past the end");
    if (start >= value.size()) return "";
  }
  return std::string(value.substr(start, length));
}

eg::Vector2 ReverseVectorX(eg::Vector2 v) {
  return {-v.x, v.y};
}

eg::Vector2 CalculatePerpendicularVector(eg::Vector2 v, bool turnToTheRight) {
  return turnToTheRight ? eg::Vector2{v.y, -v.x} : eg::Vector2{-v.y, v.x};
}

eg::Vector2 CalculateVector(eg::Vector2 target, eg::Vector2 current) {
  return target - current;
}

eg::Vector2 CalculateVector(float angle) {
  return {std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
}

eg::Vector2 CalculateVector(eg::Rotation rotation) {
  return CalculateVector(rotation.euler.z);
}

float CalculateAngle(eg::Vector2 v) {
  return std::atan2(v.y, v.x) * kRad2Deg;
}

float CalculateAngle(eg::Rotation rotation) {
  return rotation.euler.z;
}

eg::Rotation CalculateRotation(eg::Vector2 v) {
  return CalculateRotation(CalculateAngle(v));
}

eg::Rotation CalculateRotation(float degreeAngle) {
  return eg::Rotation::Euler(0, 0, degreeAngle);
}

eg::Rotation CalculateRotation(eg::Rotation rotation, float degreeAngle) {
  return eg::Rotation::Euler(rotation.euler.x, rotation.euler.y, degreeAngle);
}

bool IsInMiddle(const eg::Transform* transform) {
  if (!transform || !transform->parent()) return false;
  const int index = transform->GetSiblingIndex();
  return index > 0 && transform->parent()->childCount() >= index + 2;
}

void SetMiddlePosition(eg::Transform* transform, float percent) {
  if (!IsInMiddle(transform)) return;
  const eg::Transform& parent = *transform->parent();
  const int index = transform->GetSiblingIndex();
  const eg::Vector3 prev = parent.GetChild(index - 1)->position();
  const eg::Vector3 next = parent.GetChild(index + 1)->position();
  transform->SetPosition(prev + (next - prev) * percent);
}

std::string ScenePath(const eg::GameObject& object) {
  std::string path;
  for (const eg::Transform* t : PathFromRoot(object)) {
    if (!path.empty()) path += '/';
    path += t->gameObject().name;
  }
  return path;
}

std::string GoInfo(const eg::Behaviour& script, std::string_view text) {
  const eg::GameObject& object = script.gameObject();
  std::string info = "[" + TypeName(typeid(script)) + ".GoInfo(): \"" + object.name + "\"]";
  if (!text.empty()) {
    info += "      :::      " + ScenePath(object) + "\n" + std::string(text);
  } else {
    info += "\n" + ScenePath(object);
  }
  return info + "\n// Path:\n" + SiblingIndexString(object);
}

std::string SiblingIndexString(const eg::GameObject& object) {
  std::string out = "----> Scene\n";
  int dashes = 8;
  for (const eg::Transform* t : PathFromRoot(object)) {
    const std::vector<eg::Transform*>& siblings =
        t->parent() ? t->parent()->children() : object.scene().roots();
    const std::string& name = t->gameObject().name;
    int count = 0;
    int place = 0;
    for (const eg::Transform* s : siblings) {
      if (s->gameObject().name != name) continue;
      ++count;
      if (s == t) place = count;
    }
    out += std::string(static_cast<size_t>(dashes), '-') + "> " + name;
    if (count > 1) out += ": " + std::to_string(place) + "/" + std::to_string(count);
    out += '\n';
    dashes += 4;
  }
  return out;
}

int NextIndex(int index, int count) {
  if (index > count) {
    eg::Warn("NextIndex: index > count");
    return 0;
  }
  if (index == count) {
    eg::Warn("NextIndex: index == count");
    return 0;
  }
  if (index < 0) {
    eg::Warn("NextIndex: index < 0");
    return 0;
  }
  return index + 1 == count ? 0 : index + 1;
}

int PrevIndex(int index, int count) {
  if (index == 0) return count - 1;
  if (index > 0) return index - 1;
  // Only a negative count can make these two true.
  if (index == count) eg::Warn("PrevIndex: index == count");
  if (index > count) eg::Warn("PrevIndex: index > count");
  eg::Warn("PrevIndex: index <= -1");
  return count - 1;
}

int Index(int index, int count) {
  if (count <= 0) {
    eg::Warn("Index: count <= 0");
    return 0;
  }
  // In integers: a float modulo rounds large or far-off indices, even to `count` itself.
  const int wrapped = index % count;
  return wrapped < 0 ? wrapped + count : wrapped;
}

void TwoBoolSwitcher(bool& a, bool& b, bool& last_is_a) {
  if (a == b) {
    a = !last_is_a;
    b = last_is_a;
    last_is_a = a;
  } else if (a && !last_is_a) {
    last_is_a = true;
  }
}

}  // namespace F
