#include "data/template_registry.h"

#include "platform/log/log.h"

namespace ps {

void TemplateRegistry::Fill(const std::vector<ps::Prefab>& templates) {
    for (const auto& prefab : templates) {
        if (!byId.emplace(prefab.id, &prefab).second) ps::log::Error(prefix + prefab.id + "\"");
    }
}

const ps::Prefab* TemplateRegistry::Get(const std::string& id) const {
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

}  // namespace ps
