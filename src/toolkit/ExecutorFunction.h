#pragma once
// An executor that calls a callback without arguments.

#include "toolkit/F.h"
#include "toolkit/IExecutor.h"

class ExecutorFunction : public IExecutor {
 public:
  explicit ExecutorFunction(F::Void function);

  /// Owned; may be empty.
  F::Void function;

  /// Calls `function`; an empty callback is skipped.
  void Execute() override;
};
