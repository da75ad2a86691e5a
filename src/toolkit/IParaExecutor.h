#pragma once
// Work that takes one value of type T.

template <class T>
class IParaExecutor {
 public:
  virtual ~IParaExecutor() = default;
  virtual void Execute(T parameter) = 0;
};
