/*
 * Runs a stored callback through the executor interface, skipping an empty one.
 */
#include "toolkit/ExecutorFunction.h"

#include <utility>

ExecutorFunction::ExecutorFunction(_F::Void function) : function(std::move(function)) {}

void ExecutorFunction::Execute() {
  if (function) function();
}
