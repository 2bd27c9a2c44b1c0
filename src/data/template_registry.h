#pragma once
// Scene templates keyed by their identifier (exact, case-sensitive); the first template with an
// identifier wins.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/prefab.h"

namespace ps {

class TemplateRegistry {
  public:
    /// `duplicatePrefix` starts the error logged for a repeated identifier ("Duplicate floor prefab with Id
    /// \"").
    explicit TemplateRegistry(std::string duplicatePrefix) : prefix(std::move(duplicatePrefix)) {}

    /// Registers every template in order; a repeated identifier is not added and logs
    /// prefix + id + "\"" as an error. The templates must outlive the registry.
    void Fill(const std::vector<ps::Prefab>& templates);
    /// The template registered under `id`, or nullptr.
    const ps::Prefab* Get(const std::string& id) const;
    size_t Count() const { return byId.size(); }

  private:
    std::string prefix;
    std::unordered_map<std::string, const ps::Prefab*> byId;
};

}  // namespace ps
