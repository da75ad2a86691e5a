#include "toolkit/ExecutorFunction.h"

#include <utility>

ExecutorFunction::ExecutorFunction(F::Void function) : function(std::move(function)) {}

void ExecutorFunction::Execute() {
  if (function) function();
}
