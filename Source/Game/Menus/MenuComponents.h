#pragma once

// The menu and interface components, registered with the ObjectFactory by type name.
void RegisterMenuComponents();
void UnregisterMenuComponents();
