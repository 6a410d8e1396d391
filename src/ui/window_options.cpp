/*
 * Returns the member itself, refilled in place, so held references see later changes.
 */
#include "ui/window_options.h"

#include "ui/condition_column.h"

namespace orvella {

const EngineOptions& WindowOptions::options() {
  if (m_dirty) {
    m_dirty = false;
    m_column.writeOptions(m_options);
  }
  return m_options;
}

}  // namespace orvella
