#pragma once
// The registry of every progress-record holder made since the last reset, in the
// order they were made.
#include <string>
#include <vector>

// What the registry knows of a record holder.
class IContextHolder {
public:
    virtual ~IContextHolder() = default;
    virtual bool LoadContext() = 0;
    virtual void SaveContext() = 0;
    virtual std::string GetKey() const = 0;
};

class ContextPool {
public:
    static void Add(IContextHolder* holder);
    // A holder leaves when it is destroyed, so the list never names a dead one.
    static void Remove(IContextHolder* holder);
    static void Reset();
    static const std::vector<IContextHolder*>& list();
    static void LoadAllContext();
    static void SaveAllContext();
};

// An object that forwards to the static registry, for code that wants an instance.
class ContextPoolAdapter {
public:
    void Add(IContextHolder* holder) { ContextPool::Add(holder); }
    void Reset() { ContextPool::Reset(); }
    const std::vector<IContextHolder*>& list() const { return ContextPool::list(); }
};
