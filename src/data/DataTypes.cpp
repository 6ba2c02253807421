/*
 * Ties the data component classes to the names they are registered under. The strings repeat the
 * class names by hand, so renaming a class does not change its registered name.
 */
#include "data/DataTypes.h"

#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/UiTextAutoSetup.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/TypeRegistry.h"

void RegisterDataTypes(engine::TypeRegistry& types) {
    types.Register<X_DatabaseManager>("X_DatabaseManager");
    types.Register<DataManager>("DataManager");
    types.Register<UserDataManager>("UserDataManager");
    types.Register<DataViewManager>("DataViewManager");
    types.Register<UiTextAutoSetup>("UiTextAutoSetup");
}
