// The engine's options, read from the condition column's controls. The
// snapshot is rebuilt only after a control changed, so the engine may ask
// for it at every item.
#pragma once

#include "engine/engine_options.h"

namespace orvella {

class ConditionColumn;

class WindowOptions : public OptionsSource {
 public:
  explicit WindowOptions(const ConditionColumn& column) : m_column(column) {}

  const EngineOptions& options() override;
  void markDirty() { m_dirty = true; }

 private:
  const ConditionColumn& m_column;
  EngineOptions m_options;
  bool m_dirty = true;
};

}  // namespace orvella
