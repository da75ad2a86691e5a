#pragma once
// Work a countdown runs on each tick or on completion. The countdown that holds an executor
// owns it.

class IExecutor {
 public:
  virtual ~IExecutor() = default;
  virtual void Execute() = 0;
};
