#pragma once
// An executor that calls a one-argument callback, either with the value it stores (as an
// IExecutor) or with the value it is given (as an IParaExecutor<T>).

#include <utility>

#include "toolkit/F.h"
#include "toolkit/IExecutor.h"
#include "toolkit/IParaExecutor.h"

template <class T>
class ExecutorParameterFunction : public IParaExecutor<T>, public IExecutor {
 public:
  /// The stored parameter is T's default value.
  explicit ExecutorParameterFunction(F::VoidT<T> function) : function(std::move(function)) {}
  ExecutorParameterFunction(F::VoidT<T> function, T parameter)
      : function(std::move(function)), parameter(std::move(parameter)) {}

  F::VoidT<T> function;
  T parameter{};

  /// Calls `function(parameter)`; an empty callback is skipped.
  void Execute() override {
    if (function) function(parameter);
  }
  /// Calls `function(p)`; an empty callback is skipped.
  void Execute(T p) override {
    if (function) function(std::move(p));
  }
};
