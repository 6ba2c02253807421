/*
 * Turns a parsed template into live game objects in two passes. The first walks the node tree,
 * creates objects and components and fills in plain values, while references and calls are queued
 * in a shared Build. The second resolves those queues by path, because a path may lead to an
 * object that is created later than the one naming it. Required references are checked after that,
 * and the root is switched on last. Nested templates go through the same walk and the same queues,
 * with the outer template's settings laid over their result.
 */
#include "engine/template/Template.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/template/detail/Placement.h"
#include "engine/template/detail/TemplatePlan.h"
#include "engine/template/detail/ValueReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using detail::ComponentPlan;
using detail::ObjectSettings;
using detail::PendingCall;
using detail::PendingRef;
using detail::TemplateNode;

namespace {

/// One copy being built: what waits for binding once every object exists.
struct Build {
    Engine& engine;
    // Each entry keeps the address of the field it will fill, so the component holding that field
    // has to stay alive until BindRefs has run.
    std::vector<PendingRef> refs;
    std::vector<PendingCall> calls;
    std::vector<std::pair<Component*, std::string>> created;   // with "template: where" for messages
};

// Copies a plan's values into the component by handing each matching field to a ValueReader. The
// reader is given the queues of the Build and the scope object, so what it cannot settle yet waits
// there with the path's starting point. A value that fails to read is logged and the remaining
// ones are still applied.
void ApplyComponent(Build& b, const ComponentPlan& plan, Component* target, const std::string& where,
                    const std::string& templatePath, Ref<GameObject> scope) {
    if (!target) return;
    detail::ValueReader reader;
    reader.types = &b.engine.GetTypes();
    reader.refs = &b.refs;
    reader.calls = &b.calls;
    reader.scope = scope;
    reader.where = where + " (" + plan.type->name + ").";
    reader.templatePath = templatePath;
    void* base = target->GetTypeInfo().fieldBase(*target);
    const TypeInfo& type = target->GetTypeInfo();
    // The plan is keyed by field name and the type lists its fields, so they are paired by name.
    // Fields the plan does not mention keep their current value, which is what lets an override
    // change just one of them.
    for (auto it = plan.values.begin(); it != plan.values.end(); ++it) {
        for (const FieldInfo& f : type.fields) {
            if (f.name != it.key()) continue;
            if (!reader.Read(*f.type, it.value(), f.Address(base), f.name))
                LogError("template " + templatePath + ": " + where + ": " + plan.type->name + "." + f.name + ": " + reader.error);
        }
    }
    // Set after the values, so the component already holds its plain data when the flag changes;
    // its references are still unbound here.
    if (plan.enabled) target->SetEnabled(*plan.enabled);
}

/// The component a plan changes: the transform, an override's existing one of that type (the
/// n-th for lists, counted in `seen`), else a new one.
Component* TargetOf(Build& b, GameObject& go, const ComponentPlan& plan, bool fresh, const std::string& where,
                    const std::string& templatePath, std::unordered_map<const TypeInfo*, int>& seen) {
    if (plan.type->name == "Transform" || plan.type->name == "RectTransform") {
        if (plan.type->isInstance(go.GetTransform())) return &go.GetTransform();
        LogError("template " + templatePath + ": " + where + ": " + plan.type->name + " does not match the object's transform");
    } else if (!fresh) {
        // The count goes up with every plan of this type in the list. With two plans of one type
        // on an object that has one such component, the first gets n = 0 and changes the existing
        // one; the second gets n = 1, finds nothing and adds a new one.
        const int n = seen[plan.type]++;
        int i = 0;
        for (Component* c : go.Components()) {
            // Compares the exact type, so a component of a derived type is neither reused nor
            // counted.
            if (c->IsDestroyed() || &c->GetTypeInfo() != plan.type) continue;
            if (i++ == n) return c;
        }
    }
    // Just the components added here are recorded for the required-reference check. One that an
    // override reuses was recorded when its own template added it.
    Component* added = go.AddComponent(*plan.type);
    if (added) b.created.emplace_back(added, "template " + templatePath + ": " + where);
    return added;
}

// Lays one block of settings over an object, for a new object as well as for an override. Absent
// settings leave the object as it is. `fresh` means the object was just created from this node, so
// each component plan adds a component instead of looking for an existing one.
void ApplySettings(Build& b, GameObject& go, const ObjectSettings& settings, bool fresh, const std::string& where,
                   const std::string& templatePath, Ref<GameObject> scope, bool isRoot, bool& rootActive) {
    if (settings.name) go.name = *settings.name;
    if (settings.tag) go.tag = *settings.tag;
    if (settings.layer) go.layer = *settings.layer;
    if (settings.active) {
        // The root stays inactive until everything is bound; its flag is applied at the end.
        if (isRoot) rootActive = *settings.active;
        else go.SetActive(*settings.active);
    }
    if (!settings.rect.is_null()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&go.GetTransform())) detail::ApplyRect(*rt, settings.rect);
        else LogError("template " + templatePath + ": " + where + ": \"rect\" on an object with a plain transform");
    }
    if (!settings.transform.is_null()) {
        if (dynamic_cast<RectTransform*>(&go.GetTransform()))
            LogError("template " + templatePath + ": " + where + ": \"transform\" on a screen object");
        else
            detail::ApplyTransform(go.GetTransform(), settings.transform);
    }
    // Lives for one call, so a later override of the same object counts its components from the
    // first again.
    std::unordered_map<const TypeInfo*, int> seen;
    for (const ComponentPlan& plan : settings.components) {
        Component* target = TargetOf(b, go, plan, fresh, where, templatePath, seen);
        ApplyComponent(b, plan, target, where, templatePath, scope);
    }
}

// Creates the object for a node and then its children, depth first. `scope` is the object that
// reference paths start from; it is empty for a template's root, which then becomes the scope for
// everything below it. `rootActive` carries the root's own flag out to Instantiate and is written
// only when `isRoot` is true.
GameObject* BuildNode(Build& b, const TemplateNode& node, Transform* parent, Ref<GameObject> scope,
                      const std::string& templatePath, bool isRoot, bool& rootActive) {
    if (node.nested) {
        // The nested template builds with its own root as the scope of its own paths.
        bool nestedActive = true;
        // `isRoot` is passed on because a template's root may itself be a nested template; the
        // object created at the innermost level is then the root of the whole copy and must start
        // inactive.
        GameObject* nestedRoot = BuildNode(b, node.nested->Root(), parent, {}, node.nested->Path(), isRoot, nestedActive);
        if (!nestedRoot) return nullptr;
        if (isRoot) rootActive = nestedActive;
        // Values written by the outer template resolve their paths in the outer tree. With no
        // scope yet, the nested root is also the outer template's root, so it serves as the start.
        const Ref<GameObject> outerScope = scope ? scope : Ref<GameObject>(nestedRoot);
        ApplySettings(b, *nestedRoot, node.own, false, node.where, templatePath, outerScope, isRoot, rootActive);
        // Override paths are resolved right away, before the outer node's children are added, so
        // they reach the nested template's objects and not those children. Names change
        // immediately too: if one override renames "Title" to "Header", a later one has to use
        // "Header".
        for (const auto& [path, settings] : node.overrides) {
            std::string error;
            Ref<GameObject> target = FindChildByPath(*nestedRoot, path, &error);
            if (!target) {
                LogError("template " + templatePath + ": " + node.where + ": override: " + error);
                continue;
            }
            ApplySettings(b, *target, settings, false, node.where + "/" + path, templatePath, outerScope, false, rootActive);
        }
        for (const TemplateNode& child : node.children)
            BuildNode(b, child, &nestedRoot->GetTransform(), outerScope, templatePath, false, rootActive);
        return nestedRoot;
    }
    // Null stands for a plain transform; otherwise the object gets a RectTransform.
    const TypeInfo* transformType = node.plainTransform ? nullptr : &b.engine.GetTypes().Get<RectTransform>();
    // The root is created inactive whatever its settings say. Other objects are active unless
    // their node says false.
    const bool active = isRoot ? false : (!node.own.active || *node.own.active);
    GameObject& go = b.engine.CreateGameObject(node.own.name.value_or("GameObject"), parent, active, transformType);
    const Ref<GameObject> own = scope ? scope : Ref<GameObject>(&go);
    // Takes the flag for objects that are not the root, so a child cannot change the root's.
    bool ignored = true;
    ObjectSettings settings = node.own;
    if (!isRoot) settings.active.reset();   // already applied at creation
    ApplySettings(b, go, settings, true, node.where.empty() ? go.name : node.where, templatePath, own, isRoot,
                  isRoot ? rootActive : ignored);
    for (const TemplateNode& child : node.children)
        BuildNode(b, child, &go.GetTransform(), own, templatePath, false, ignored);
    return &go;
}

// Resolves the queued references in the order they were read. A nested template queues its own
// before the outer template's overrides, so when both set the same field the outer one is written
// last and wins. Names are compared as they are now, after any renaming by overrides.
void BindRefs(Build& b) {
    TypeRegistry& types = b.engine.GetTypes();
    for (const PendingRef& p : b.refs) {
        // If the scope object is gone by now, the reference is dropped without a message.
        GameObject* scope = p.scope.Get();
        if (!scope) continue;
        std::string error;
        Ref<GameObject> target = FindChildByPath(*scope, p.path, &error);
        const std::string prefix = "template " + p.templatePath + ": " + p.where + ": ";
        if (!target) {
            LogError(prefix + "unbound reference: " + error);
            continue;
        }
        // A reference to the object itself needs no component search.
        if (p.type->refTypeName == detail::TypeNameOf<GameObject>()) {
            p.type->setRef(p.field, target->GetRefId());
            continue;
        }
        const TypeInfo* want = types.FindByCppName(p.type->refTypeName);
        if (!want) {
            LogError(prefix + "references of type " + p.type->refTypeName + " cannot be bound (the type is not registered)");
            continue;
        }
        // Collects by isInstance, not by the exact type as TargetOf does. The field is written
        // only for a single match; with none or several it keeps its value and the problem is
        // logged.
        std::vector<Component*> matches;
        for (Component* c : target->Components())
            if (!c->IsDestroyed() && want->isInstance(*c)) matches.push_back(c);
        if (matches.empty()) {
            LogError(prefix + "unbound reference: '" + p.path + "' has no " + want->name);
        } else if (matches.size() > 1) {
            LogError(prefix + "ambiguous reference: '" + p.path + "' has " + std::to_string(matches.size()) + " " + want->name +
                     " components");
        } else {
            p.type->setRef(p.field, matches.front()->GetRefId());
        }
    }
}

// Gives each queued call its target component, found by path and then by type name. Runs after the
// whole tree exists, for the same reason as BindRefs.
void BindCalls(Build& b) {
    TypeRegistry& types = b.engine.GetTypes();
    for (const PendingCall& c : b.calls) {
        GameObject* scope = c.scope.Get();
        if (!scope) continue;
        const std::string prefix = "template " + c.templatePath + ": " + c.where + ": ";
        std::string error;
        Ref<GameObject> target = FindChildByPath(*scope, c.targetPath, &error);
        if (!target) {
            LogError(prefix + "call " + c.typeName + "." + c.method + ": " + error);
            continue;
        }
        const TypeInfo* type = types.Find(c.typeName);
        std::vector<Component*> matches;
        for (Component* comp : target->Components())
            if (!comp->IsDestroyed() && type && type->isInstance(*comp)) matches.push_back(comp);
        // An unknown type name ends up here as well: `type` is null, nothing is collected, and the
        // message reports 0 components.
        if (matches.size() != 1) {
            LogError(prefix + "call " + c.typeName + "." + c.method + ": '" + (c.targetPath.empty() ? "(root)" : c.targetPath) +
                     "' has " + std::to_string(matches.size()) + " " + c.typeName + " components (one is needed)");
            continue;
        }
        c.call->target = Ref<Component>(matches.front());
    }
}

/// Required references of the components this copy created that were left unset.
void CheckRequiredRefs(const Build& b) {
    // Runs after binding, so a required reference that a nested template left empty passes if an
    // override has filled it.
    for (const auto& [component, where] : b.created) {
        if (component->IsDestroyed()) continue;
        void* base = component->GetTypeInfo().fieldBase(*component);
        for (const FieldInfo& f : component->GetTypeInfo().fields) {
            // Looks at fields that are themselves a single reference; other kinds and optional
            // references are passed over.
            if (f.type->kind != FieldKind::REF || f.type->refOptional) continue;
            if (f.type->getRef(f.Address(base)).IsNull())
                LogError(where + " (" + component->GetTypeInfo().name + ")." + f.name + ": required reference is not set");
        }
    }
}

} // namespace

// Returns a null reference when there is no current engine. Binding problems are only logged: the
// copy is still returned, with the fields in question unbound.
Ref<GameObject> Instantiate(const Template& tpl, Ref<Transform> parent, bool activate) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    Build b{*engine, {}, {}, {}};
    bool rootActive = true;
    GameObject* root = BuildNode(b, tpl.Root(), parent.Get(), {}, tpl.Path(), true, rootActive);
    if (!root) return {};
    // The order matters: references and calls need every object in place, the check needs the
    // references bound, and activation comes last so that components wake up with their references
    // set.
    BindRefs(b);
    BindCalls(b);
    CheckRequiredRefs(b);
    // Both flags have to agree. With `activate` true and a root marked inactive in the template,
    // the copy stays inactive.
    if (activate && rootActive) root->SetActive(true);
    return Ref<GameObject>(root);
}

Ref<GameObject> Instantiate(const std::shared_ptr<const Template>& tpl, Ref<Transform> parent, bool activate) {
    if (!tpl) {
        LogError("Instantiate: no template (it failed to load)");
        return {};
    }
    return Instantiate(*tpl, parent, activate);
}

} // namespace engine
