#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace qm {

class Component;

// Public operations of component types that scene files may bind to interface events by name,
// so a level button's click can call MainMenuScript.LoadLevel(5) without code. Register them
// once per type at program start, next to the type's fields:
//
//   QM_COMPONENT(MainMenuScript,
//       r.Field("optionsWindow", &MainMenuScript::optionsWindow),
//       Operations::Register<MainMenuScript>("LoadLevel", &MainMenuScript::LoadLevel),
//       Operations::Register<MainMenuScript>("QuitGame", &MainMenuScript::QuitGame));
//
// An operation takes no argument or one int. An operation registered for a base class is found
// on its derived components too, unless the derived type registers its own of the same name. The scene side
// is ListenerBinding.
class Operations {
public:
    struct Info {
        std::string name;
        bool takesInt = false;
        std::type_index type = typeid(void);
        std::function<bool(const Component&)> accepts;  // the component is of the registered type
        std::function<void(Component&, int)> call;
    };

    template <class T>
    static void Register(std::string_view name, void (T::*operation)()) {
        Add(Info{std::string(name), false, typeid(T), Accepts<T>(),
                 [operation](Component& c, int) { (static_cast<T&>(c).*operation)(); }});
    }
    template <class T>
    static void Register(std::string_view name, void (T::*operation)(int)) {
        Add(Info{std::string(name), true, typeid(T), Accepts<T>(),
                 [operation](Component& c, int arg) { (static_cast<T&>(c).*operation)(arg); }});
    }

    // The operation of that name on that component's type, or nullptr.
    static const Info* Find(const Component& target, std::string_view name);

private:
    template <class T>
    static std::function<bool(const Component&)> Accepts() {
        return [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    static void Add(Info info);
    static std::unordered_map<std::string, std::vector<Info>>& Table();
};

}  // namespace qm
