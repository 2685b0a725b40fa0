// Intrusive doubly linked lists, as the bitmap, sprite and sprite definition
// lists use them: each object carries its own `next` and `previous` links and
// the list is a head and a tail pointer. Appending and unlinking never
// allocate, and an object that is not in the list is left alone.
#pragma once

// Whether the node is in the list that starts at head (a node without a
// previous link is in it only as its head).
template <class T>
bool DDLIST_IsLinked(const T* head, const T* node) {
    return node->previous != nullptr || head == node;
}

// Appends the node at the tail; a node already in the list stays where it is,
// since appending it again would close the list into a loop.
template <class T>
void DDLIST_Append(T*& head, T*& tail, T* node) {
    if (DDLIST_IsLinked(head, node)) return;
    node->next = nullptr;
    node->previous = tail;
    if (tail != nullptr) tail->next = node;
    else head = node;
    tail = node;
}

// Takes the node out of the list and clears its links.
template <class T>
void DDLIST_Unlink(T*& head, T*& tail, T* node) {
    if (!DDLIST_IsLinked(head, node)) return;
    if (node->previous != nullptr) node->previous->next = node->next;
    else head = node->next;
    if (node->next != nullptr) node->next->previous = node->previous;
    else tail = node->previous;
    node->next = nullptr;
    node->previous = nullptr;
}

// Gives the list functions the links of a class that keeps them private.
#define DDLIST_FRIENDS                                         \
    template <class T>                                         \
    friend bool DDLIST_IsLinked(const T* head, const T* node); \
    template <class T>                                         \
    friend void DDLIST_Append(T*& head, T*& tail, T* node);    \
    template <class T>                                         \
    friend void DDLIST_Unlink(T*& head, T*& tail, T* node)
