#pragma once
// Answers about a component's type, worked out once per dynamic type. A dynamic_cast that
// fails walks the whole class tree comparing names, and drawing asks the same few questions
// of every component of every drawn object every frame; a program has only a few dozen
// component types.
//
//   TypeMemo<Kind> kinds;
//   switch (kinds.Of(*c, [](const Component& c) { return dynamic_cast<...>(&c) ? ... : ...; }))

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace eg {

template <class Answer>
class TypeMemo {
 public:
  /// What `ask` says of a component of c's dynamic type; asked once per type.
  template <class Ask>
  Answer Of(const Component& c, Ask&& ask) {
    const std::type_info* type = &typeid(c);
    for (const auto& [seen, answer] : answers_)
      if (seen == type) return answer;
    const Answer answer = std::forward<Ask>(ask)(c);
    answers_.emplace_back(type, answer);
    return answer;
  }

 private:
  std::vector<std::pair<const std::type_info*, Answer>> answers_;
};

}  // namespace eg
