#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace Scripts {

// Forgets every singleton's instance and shutdown flag. A fresh game scene (a relaunch) starts
// from here, as a new process would.
class SingletonRegistry {
public:
    static void ResetAll();
    static void Add(std::function<void()> reset);
};

// Base of the controllers that exist once. T names itself with a static kClassName holding its
// full dotted name (namespace included), used for the created object and the warning.
template <class T>
class Singleton : public engine::Component {
public:
    [[nodiscard]] static T* Instance();
    // Once any component of T is destroyed, Instance answers null for the rest of the run.
    void OnDestroy() override {
        EnsureRegistered();  // a relaunch must clear the flag even if Instance was never asked
        m_ShuttingDown = true;
        if (m_Instance == this) m_Instance = nullptr;
        OnSingletonDestroy();
    }

protected:
    virtual void OnSingletonDestroy() {}

private:
    static void EnsureRegistered();
    static inline T* m_Instance = nullptr;
    static inline std::mutex m_Lock;
    static inline bool m_ShuttingDown = false;
    static inline bool registered_ = false;
};

template <class T>
void Singleton<T>::EnsureRegistered() {
    if (registered_) return;
    registered_ = true;
    SingletonRegistry::Add([] {
        m_Instance = nullptr;
        m_ShuttingDown = false;
    });
}

template <class T>
T* Singleton<T>::Instance() {
    EnsureRegistered();
    if (m_ShuttingDown) {
        engine::Log::Warning(std::string("[Singleton] Instance '") + T::kClassName +
                             "' already destroyed. Returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Instance && m_Instance->gameObject().destroyed()) m_Instance = nullptr;
    if (!m_Instance) {
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        m_Instance = scene->template FindObjectOfType<T>();
        if (!m_Instance) {
            auto& object = scene->CreateObject(std::string(T::kClassName) + " (Singleton)");
            m_Instance = &object.template AddComponent<T>();
        }
    }
    return m_Instance;
}

}  // namespace Scripts
