package org.velorine.probe;

/** Loads the library with no host class anywhere: the load hook finds nothing and says nothing. */
public final class LoadOnly {
    public static void main(String[] args) {
        System.loadLibrary("velorine");
        System.out.println("loaded");
    }
}
