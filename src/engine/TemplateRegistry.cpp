/*
 * Maps names to builders; registering a name again replaces its earlier builder.
 */
#include "engine/TemplateRegistry.h"

namespace eg {

void TemplateRegistry::Register(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

const TemplateRegistry::Builder* TemplateRegistry::Find(std::string_view name) const {
  auto it = builders_.find(name);
  // An unknown name gives null; a found builder stays owned by the registry.
  return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace eg
