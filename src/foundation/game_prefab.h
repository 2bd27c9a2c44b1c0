#pragma once
// Identity of a scene component built from a template: the template identifier the registries key by.
#include <string>

#include "platform/core/component.h"

namespace ps {

class GamePrefab : public ps::Component {
  public:
    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }

  protected:
    std::string id;
};

}  // namespace ps
