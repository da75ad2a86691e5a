#pragma once
// An executor that calls a callback without arguments.

#include "toolkit/IExecutor.h"
#include "toolkit/_F.h"

class ExecutorFunction : public IExecutor {
 public:
  explicit ExecutorFunction(_F::Void function);

  /// Owned; may be empty.
  _F::Void function;

  /// Calls `function`; an empty callback is skipped.
  void Execute() override;
};
