/*
 * Stores named shader properties in two independent maps, so a float and a colour may share one
 * name without clashing.
 */
#include "engine/render/Material.h"

namespace ft {

void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  // Lookup works on the string_view directly; a std::string key is built only when the property is
  // first set.
  if (it == floats_.end())
    floats_.emplace(std::string(property), value);
  else
    it->second = value;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

// Tells a stored 0 from a property never set, which GetFloat cannot.
bool Material::HasFloat(std::string_view property) const {
  return floats_.find(property) != floats_.end();
}

void Material::SetColor(std::string_view property, glm::vec4 value) {
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), value);
  else
    it->second = value;
}

glm::vec4 Material::GetColor(std::string_view property, glm::vec4 fallback) const {
  auto it = colors_.find(property);
  // The fallback is returned without being stored.
  return it == colors_.end() ? fallback : it->second;
}

}  // namespace ft
